<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ObjectKind</name>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Rich text</source>
        <translation>Форматированный текст</translation>
    </message>
    <message>
        <source>Text art</source>
        <translation>Фигурный текст</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Прямоугольник</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Эллипс</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Линия</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>Многоугольник</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Рисунок</translation>
    </message>
    <message>
        <source>Barcode</source>
        <translation>Штрихкод</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
</context>
<context>
    <name>Zarvello</name>
    <message>
        <source>Zarvello</source>
        <translation>Zarvello</translation>
    </message>
    <message>
        <source>Application is Run.</source>
        <translation>Программа уже запущена.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Показать эту справку и выйти.</translation>
    </message>
    <message>
        <source>Show the program's version and exit.</source>
        <translation>Показать версию программы и выйти.</translation>
    </message>
    <message>
        <source>Zarvello, a label designer: lays out labels on the real outline of the label stock and prints them.</source>
        <translation>Zarvello — редактор этикеток: размещает этикетки по настоящему контуру листа этикеток и печатает их.</translation>
    </message>
    <message>
        <source>Projects (.zvp) or templates (.zvt) to open.</source>
        <translation>Проекты (.zvp) или шаблоны (.zvt) для открытия.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>The item's name</source>
        <translation>Название элемента</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Имя:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Описание:</translation>
    </message>
    <message>
        <source>Please wait, still loading ...</source>
        <translation>Подождите, идёт загрузка…</translation>
    </message>
    <message>
        <source>Zarvello 1.0</source>
        <translation>Zarvello 1.0</translation>
    </message>
    <message>
        <source>Open Picture</source>
        <translation>Открыть рисунок</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Клавиатурные сокращения</translation>
    </message>
    <message>
        <source>Paste Style</source>
        <translation>Вставить стиль</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Открыть…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Закрыть</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>S&amp;ave As...</source>
        <translation>Сохранить &amp;как…</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Экспорт…</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Печать…</translation>
    </message>
    <message>
        <source>P&amp;review</source>
        <translation>П&amp;редпросмотр</translation>
    </message>
    <message>
        <source>Printer Setup</source>
        <translation>Настройка принтера</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Вырезать</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Вст&amp;авить</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>D&amp;uplicate</source>
        <translation>Д&amp;ублировать</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Выделить &amp;всё</translation>
    </message>
    <message>
        <source>&amp;Standard</source>
        <translation>&amp;Стандартная</translation>
    </message>
    <message>
        <source>&amp;Object Tools</source>
        <translation>&amp;Инструменты</translation>
    </message>
    <message>
        <source>&amp;Format</source>
        <translation>&amp;Формат</translation>
    </message>
    <message>
        <source>&amp;Project</source>
        <translation>&amp;Проект</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Строка состояния</translation>
    </message>
    <message>
        <source>&amp;Workspace</source>
        <translation>&amp;Рабочая область</translation>
    </message>
    <message>
        <source>&amp;Rulers</source>
        <translation>&amp;Линейки</translation>
    </message>
    <message>
        <source>&amp;Background</source>
        <translation>&amp;Фон</translation>
    </message>
    <message>
        <source>&amp;Grid Lines</source>
        <translation>&amp;Сетка</translation>
    </message>
    <message>
        <source>&amp;Last Zoom</source>
        <translation>&amp;Предыдущий масштаб</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Текст</translation>
    </message>
    <message>
        <source>Text Art</source>
        <translation>Фигурный текст</translation>
    </message>
    <message>
        <source>&amp;Rectangle</source>
        <translation>&amp;Прямоугольник</translation>
    </message>
    <message>
        <source>&amp;Ellipse</source>
        <translation>&amp;Эллипс</translation>
    </message>
    <message>
        <source>&amp;Line</source>
        <translation>&amp;Линия</translation>
    </message>
    <message>
        <source>&amp;Image</source>
        <translation>&amp;Рисунок</translation>
    </message>
    <message>
        <source>External...</source>
        <translation>Внешний…</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>Сегмент</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Выбор</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation>Прокрутка</translation>
    </message>
    <message>
        <source>From &amp;File...</source>
        <translation>Из &amp;файла…</translation>
    </message>
    <message>
        <source>Bring To &amp;Front</source>
        <translation>На &amp;передний план</translation>
    </message>
    <message>
        <source>Send To &amp;Back</source>
        <translation>На &amp;задний план</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Переместить &amp;вверх</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>Переместить в&amp;низ</translation>
    </message>
    <message>
        <source>Flip Horizontal</source>
        <translation>Отразить по горизонтали</translation>
    </message>
    <message>
        <source>Flip Vertical</source>
        <translation>Отразить по вертикали</translation>
    </message>
    <message>
        <source>Fit To Label</source>
        <translation>По размеру этикетки</translation>
    </message>
    <message>
        <source>Crop Image</source>
        <translation>Обрезать рисунок</translation>
    </message>
    <message>
        <source>&amp;Square</source>
        <translation>&amp;Квадрат</translation>
    </message>
    <message>
        <source>&amp;Polygon</source>
        <translation>&amp;Многоугольник</translation>
    </message>
    <message>
        <source>&amp;Circle</source>
        <translation>&amp;Круг</translation>
    </message>
    <message>
        <source>Object &amp;Properties</source>
        <translation>&amp;Свойства объекта</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>&amp;Клавиатурные сокращения</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>&amp;Увеличить</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>У&amp;меньшить</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Свойства</translation>
    </message>
    <message>
        <source>P&amp;roject Properties</source>
        <translation>Свойства п&amp;роекта</translation>
    </message>
    <message>
        <source>&amp;Label...</source>
        <translation>&amp;Этикетка…</translation>
    </message>
    <message>
        <source>Save Version As Template</source>
        <translation>Сохранить вариант как шаблон</translation>
    </message>
    <message>
        <source>Cop&amp;y Style</source>
        <translation>Копировать с&amp;тиль</translation>
    </message>
    <message>
        <source>Paste St&amp;yle</source>
        <translation>Вставить ст&amp;иль</translation>
    </message>
    <message>
        <source>&amp;Group</source>
        <translation>&amp;Сгруппировать</translation>
    </message>
    <message>
        <source>&amp;Ungroup</source>
        <translation>&amp;Разгруппировать</translation>
    </message>
    <message>
        <source>Rotate 90° &amp;Left</source>
        <translation>Повернуть на 90° &amp;влево</translation>
    </message>
    <message>
        <source>Rotate 90° &amp;Right</source>
        <translation>Повернуть на 90° в&amp;право</translation>
    </message>
    <message>
        <source>Align &amp;Left</source>
        <translation>По &amp;левому краю</translation>
    </message>
    <message>
        <source>Align &amp;Centre</source>
        <translation>По &amp;центру</translation>
    </message>
    <message>
        <source>Align &amp;Right</source>
        <translation>По &amp;правому краю</translation>
    </message>
    <message>
        <source>Align &amp;Top</source>
        <translation>По &amp;верхнему краю</translation>
    </message>
    <message>
        <source>Align &amp;Middle</source>
        <translation>По &amp;середине</translation>
    </message>
    <message>
        <source>Align &amp;Bottom</source>
        <translation>По &amp;нижнему краю</translation>
    </message>
    <message>
        <source>Relative To La&amp;bel</source>
        <translation>Относительно &amp;этикетки</translation>
    </message>
    <message>
        <source>Distribute &amp;Horizontally</source>
        <translation>Распределить по &amp;горизонтали</translation>
    </message>
    <message>
        <source>Distribute &amp;Vertically</source>
        <translation>Распределить по в&amp;ертикали</translation>
    </message>
    <message>
        <source>Same &amp;Width</source>
        <translation>Одинаковая &amp;ширина</translation>
    </message>
    <message>
        <source>Same H&amp;eight</source>
        <translation>Одинаковая в&amp;ысота</translation>
    </message>
    <message>
        <source>Same &amp;Size</source>
        <translation>Одинаковый &amp;размер</translation>
    </message>
    <message>
        <source>Centre On La&amp;bel</source>
        <translation>По центру э&amp;тикетки</translation>
    </message>
    <message>
        <source>Predefined Text</source>
        <translation>Готовый текст</translation>
    </message>
    <message>
        <source>Play List</source>
        <translation>Список воспроизведения</translation>
    </message>
    <message>
        <source>File List</source>
        <translation>Список файлов</translation>
    </message>
    <message>
        <source>Data List</source>
        <translation>Список данных</translation>
    </message>
    <message>
        <source>Bar Code</source>
        <translation>Штрихкод</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Объект</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Переместить</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Поделиться</translation>
    </message>
    <message>
        <source>Print Version</source>
        <translation>Печать варианта</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Элемент</translation>
    </message>
    <message>
        <source>Blank</source>
        <translation>Пустой</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копия</translation>
    </message>
    <message>
        <source>S&amp;nap To Grid</source>
        <translation>При&amp;вязка к сетке</translation>
    </message>
    <message>
        <source>G&amp;uidelines</source>
        <translation>Н&amp;аправляющие</translation>
    </message>
    <message>
        <source>Snap To Gu&amp;idelines</source>
        <translation>Привязка к на&amp;правляющим</translation>
    </message>
    <message>
        <source>Grid Set&amp;up...</source>
        <translation>Настройка се&amp;тки…</translation>
    </message>
    <message>
        <source>Zoom to %1%</source>
        <translation>Масштаб %1%</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>Recent &amp;Files</source>
        <translation>Последние &amp;файлы</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;Palettes</source>
        <translation>&amp;Палитры</translation>
    </message>
    <message>
        <source>&amp;Toolbars</source>
        <translation>Панели &amp;инструментов</translation>
    </message>
    <message>
        <source>Customize...</source>
        <translation>Настроить…</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Масштаб</translation>
    </message>
    <message>
        <source>In&amp;sert</source>
        <translation>Вст&amp;авка</translation>
    </message>
    <message>
        <source>F&amp;ormat</source>
        <translation>Ф&amp;ормат</translation>
    </message>
    <message>
        <source>&amp;Effects</source>
        <translation>&amp;Эффекты</translation>
    </message>
    <message>
        <source>&amp;Convert To</source>
        <translation>&amp;Преобразовать в</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>С&amp;ервис</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Окно</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Закрыть</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Каскадом</translation>
    </message>
    <message>
        <source>Tile &amp;Horizontally</source>
        <translation>Мозаикой по &amp;горизонтали</translation>
    </message>
    <message>
        <source>&amp;Tile Vertically</source>
        <translation>Мозаикой по &amp;вертикали</translation>
    </message>
    <message>
        <source>&amp;Minimize All</source>
        <translation>&amp;Свернуть все</translation>
    </message>
    <message>
        <source>&amp;Arrange</source>
        <translation>&amp;Упорядочить</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Стандартная</translation>
    </message>
    <message>
        <source>Object Tools</source>
        <translation>Инструменты</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Проект</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>&amp;Align</source>
        <translation>&amp;Выровнять</translation>
    </message>
    <message>
        <source>New Object</source>
        <translation>Новый элемент</translation>
    </message>
    <message>
        <source>New Label</source>
        <translation>Новая этикетка</translation>
    </message>
    <message>
        <source>New Version</source>
        <translation>Новый вариант</translation>
    </message>
    <message>
        <source>Blank...</source>
        <translation>Пустой…</translation>
    </message>
    <message>
        <source>As Copy...</source>
        <translation>Как копию…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Project Properties</source>
        <translation>Свойства проекта</translation>
    </message>
    <message>
        <source>Object Properties</source>
        <translation>Свойства элемента</translation>
    </message>
    <message>
        <source>Label Properties</source>
        <translation>Свойства этикетки</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Бумага</translation>
    </message>
    <message>
        <source>Version Properties</source>
        <translation>Свойства варианта</translation>
    </message>
    <message>
        <source>Save Project?</source>
        <translation>Сохранить проект?</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Новый проект</translation>
    </message>
    <message>
        <source>Units:</source>
        <translation>Единицы:</translation>
    </message>
    <message>
        <source>Metrics</source>
        <translation>Метрические</translation>
    </message>
    <message>
        <source>Nudge Step:</source>
        <translation>Шаг сдвига:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранение</translation>
    </message>
    <message>
        <source>Auto save every</source>
        <translation>Автосохранение каждые</translation>
    </message>
    <message>
        <source>Minutes between automatic saves; 0 turns them off</source>
        <translation>Минуты между автосохранениями; 0 отключает их</translation>
    </message>
    <message>
        <source>Make backup on save</source>
        <translation>Создавать резервную копию при сохранении</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>минут</translation>
    </message>
    <message>
        <source>Launch Wizard on startup</source>
        <translation>Запускать мастер при старте</translation>
    </message>
    <message>
        <source>Undo steps:</source>
        <translation>Шагов отмены:</translation>
    </message>
    <message>
        <source>How many changes Undo can take back</source>
        <translation>Сколько изменений можно отменить</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Язык:</translation>
    </message>
    <message>
        <source>As the system</source>
        <translation>Как в системе</translation>
    </message>
    <message>
        <source>Takes effect when Zarvello starts again</source>
        <translation>Вступит в силу при следующем запуске Zarvello</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Сетка</translation>
    </message>
    <message>
        <source>Show grid</source>
        <translation>Показывать сетку</translation>
    </message>
    <message>
        <source>Snap to grid</source>
        <translation>Привязка к сетке</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Ширина:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Высота:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Цвет:</translation>
    </message>
    <message>
        <source>Guidelines</source>
        <translation>Направляющие</translation>
    </message>
    <message>
        <source>Show guidelines</source>
        <translation>Показывать направляющие</translation>
    </message>
    <message>
        <source>Snap to guidelines</source>
        <translation>Привязка к направляющим</translation>
    </message>
    <message>
        <source>Show rulers</source>
        <translation>Показывать линейки</translation>
    </message>
    <message>
        <source>Restore Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Precision:</source>
        <translation>Точность:</translation>
    </message>
    <message>
        <source>Grid and Guidelines</source>
        <translation>Сетка и направляющие</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>Веб</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Zarvello stock</source>
        <translation>Листы Zarvello</translation>
    </message>
    <message>
        <source>Printable</source>
        <translation>Для печати</translation>
    </message>
    <message>
        <source>Search by maker, part number, size or kind</source>
        <translation>Поиск по производителю, артикулу, размеру или виду</translation>
    </message>
    <message>
        <source>By maker</source>
        <translation>По производителю</translation>
    </message>
    <message>
        <source>By kind</source>
        <translation>По виду</translation>
    </message>
    <message>
        <source>New Stock...</source>
        <translation>Новый лист…</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Группа:</translation>
    </message>
    <message>
        <source>Page Preview:</source>
        <translation>Просмотр страницы:</translation>
    </message>
    <message>
        <source>Sheet:</source>
        <translation>Лист:</translation>
    </message>
    <message>
        <source>Template:</source>
        <translation>Шаблон:</translation>
    </message>
    <message>
        <source>%1 kinds of label stock</source>
        <translation>Видов листов этикеток: %1</translation>
    </message>
    <message>
        <source>%1 of %2 kinds of label stock match</source>
        <translation>Подходит видов листов: %1 из %2</translation>
    </message>
    <message>
        <source>Enter a name for the label and choose its stock.</source>
        <translation>Введите название этикетки и выберите лист.</translation>
    </message>
    <message>
        <source>Enter a name for the label.</source>
        <translation>Введите название этикетки.</translation>
    </message>
    <message>
        <source>Choose the label's stock.</source>
        <translation>Выберите лист для этикетки.</translation>
    </message>
    <message>
        <source> Wizard - New Project</source>
        <translation> Мастер — новый проект</translation>
    </message>
    <message>
        <source> Select Project Template</source>
        <translation> Выберите шаблон проекта</translation>
    </message>
    <message>
        <source>Types</source>
        <translation>Типы</translation>
    </message>
    <message>
        <source>Themes</source>
        <translation>Темы</translation>
    </message>
    <message>
        <source>Available templates:</source>
        <translation>Доступные шаблоны:</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Просмотр:</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Blank label on a stock...</source>
        <translation>Пустая этикетка на листе…</translation>
    </message>
    <message>
        <source>Start with an empty label on a sheet of the label stock catalogue</source>
        <translation>Начать с пустой этикетки на листе из каталога</translation>
    </message>
    <message>
        <source>Blank Label</source>
        <translation>Пустая этикетка</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 КБ</translation>
    </message>
    <message>
        <source>%1 (%2 bytes)</source>
        <translation>%1 (%2 байт)</translation>
    </message>
    <message>
        <source>Project properties</source>
        <translation>Свойства проекта</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Только чтение</translation>
    </message>
    <message>
        <source>Executable</source>
        <translation>Исполняемый</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Скрытый</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Не обычный файл</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Тип:</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Расположение:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Размер:</translation>
    </message>
    <message>
        <source>Owner:</source>
        <translation>Владелец:</translation>
    </message>
    <message>
        <source>Permissions:</source>
        <translation>Права:</translation>
    </message>
    <message>
        <source>Created:</source>
        <translation>Создан:</translation>
    </message>
    <message>
        <source>Modified:</source>
        <translation>Изменён:</translation>
    </message>
    <message>
        <source>Accessed:</source>
        <translation>Открыт:</translation>
    </message>
    <message>
        <source>Attributes:</source>
        <translation>Атрибуты:</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Заголовок:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Тема:</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Автор:</translation>
    </message>
    <message>
        <source>Company:</source>
        <translation>Организация:</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Категория:</translation>
    </message>
    <message>
        <source>Keywords:</source>
        <translation>Ключевые слова:</translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation>Комментарии:</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Сводка</translation>
    </message>
    <message>
        <source>Zarvello Project</source>
        <translation>Проект Zarvello</translation>
    </message>
    <message>
        <source>Zarvello Template</source>
        <translation>Шаблон Zarvello</translation>
    </message>
    <message>
        <source>%1 (group %2)</source>
        <translation>%1 (группа %2)</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> мм</translation>
    </message>
    <message>
        <source>New Label Stock</source>
        <translation>Новый лист этикеток</translation>
    </message>
    <message>
        <source>The maker, as on the box</source>
        <translation>Производитель, как на упаковке</translation>
    </message>
    <message>
        <source>The part number</source>
        <translation>Артикул</translation>
    </message>
    <message>
        <source>What the labels are for</source>
        <translation>Для чего эти этикетки</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>Продукт</translation>
    </message>
    <message>
        <source>Maker:</source>
        <translation>Производитель:</translation>
    </message>
    <message>
        <source>Part:</source>
        <translation>Артикул:</translation>
    </message>
    <message>
        <source>Disc with hole</source>
        <translation>Диск с отверстием</translation>
    </message>
    <message>
        <source>Corner radius:</source>
        <translation>Радиус углов:</translation>
    </message>
    <message>
        <source>Hole diameter:</source>
        <translation>Диаметр отверстия:</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Этикетка</translation>
    </message>
    <message>
        <source>Shape:</source>
        <translation>Форма:</translation>
    </message>
    <message>
        <source>Other size</source>
        <translation>Другой размер</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Другое</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>Лист</translation>
    </message>
    <message>
        <source>across, </source>
        <translation>по горизонтали, </translation>
    </message>
    <message>
        <source>Labels:</source>
        <translation>Этикеток:</translation>
    </message>
    <message>
        <source>First label from left, top:</source>
        <translation>Первая этикетка от левого и верхнего края:</translation>
    </message>
    <message>
        <source>Pitch across, down:</source>
        <translation>Шаг по горизонтали и вертикали:</translation>
    </message>
    <message>
        <source>Paper:</source>
        <translation>Бумага:</translation>
    </message>
    <message>
        <source>Paper width, height:</source>
        <translation>Ширина и высота бумаги:</translation>
    </message>
    <message>
        <source>Saved in %1</source>
        <translation>Сохранено в %1</translation>
    </message>
    <message>
        <source>Give the stock its maker and part number.</source>
        <translation>Укажите производителя и артикул листа.</translation>
    </message>
    <message>
        <source>The hole must be smaller than the disc.</source>
        <translation>Отверстие должно быть меньше диска.</translation>
    </message>
    <message>
        <source>The labels overlap: the pitch is smaller than the label.</source>
        <translation>Этикетки перекрываются: шаг меньше этикетки.</translation>
    </message>
    <message>
        <source>Some labels run off the paper.</source>
        <translation>Некоторые этикетки выходят за край бумаги.</translation>
    </message>
    <message>
        <source>Diameter:</source>
        <translation>Диаметр:</translation>
    </message>
    <message>
        <source>%1 is already in the catalogue; give yours another part number.</source>
        <translation>%1 уже есть в каталоге; дайте своему листу другой артикул.</translation>
    </message>
    <message>
        <source>Replace your stock %1?</source>
        <translation>Заменить ваш лист %1?</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made.</source>
        <translation>Не удаётся создать папку %1.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>Не удаётся записать %1: %2</translation>
    </message>
    <message>
        <source>Version properties</source>
        <translation>Свойства варианта</translation>
    </message>
    <message>
        <source>  Background  </source>
        <translation>  Фон  </translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Сплошной</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Рисунок</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation>Прозрачность</translation>
    </message>
    <message>
        <source>Pictures (%1);;All files (*)</source>
        <translation>Рисунки (%1);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Image Effects</source>
        <translation>Эффекты рисунка</translation>
    </message>
    <message>
        <source>Natural size</source>
        <translation>Исходный размер</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Вписать</translation>
    </message>
    <message>
        <source>Stretch to the box</source>
        <translation>Растянуть по рамке</translation>
    </message>
    <message>
        <source>No preview</source>
        <translation>Нет просмотра</translation>
    </message>
    <message>
        <source>Applying the effect to the picture...</source>
        <translation>Применение эффекта к рисунку…</translation>
    </message>
    <message>
        <source>%1 cannot be saved: the folder %2 does not exist. Choose another folder.</source>
        <translation>Не удаётся сохранить %1: папки %2 не существует. Выберите другую папку.</translation>
    </message>
    <message>
        <source>%1 cannot be saved: %2.</source>
        <translation>Не удаётся сохранить %1: %2.</translation>
    </message>
    <message>
        <source>%1 does not exist: it may have been moved, renamed or deleted.</source>
        <translation>%1 не существует: возможно, файл перемещён, переименован или удалён.</translation>
    </message>
    <message>
        <source>%1 is not a Zarvello file: %2.</source>
        <translation>%1 — не файл Zarvello: %2.</translation>
    </message>
    <message>
        <source>%1 is damaged and cannot be opened: %2. Open a copy saved earlier, if you have one.</source>
        <translation>%1 повреждён и не может быть открыт: %2. Откройте ранее сохранённую копию, если она есть.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2.</source>
        <translation>Не удаётся открыть %1: %2.</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.tiff *.webp)|*.png|All files (*)|*</source>
        <translation>Рисунки (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.tiff *.webp)|*.png|Все файлы (*)|*</translation>
    </message>
    <message>
        <source>Zarvello 1.0
A label designer: discs, cards, stickers and covers.</source>
        <translation>Zarvello 1.0
Редактор этикеток: диски, визитки, наклейки и обложки.</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Команда</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Клавиши</translation>
    </message>
    <message>
        <source>Workspace</source>
        <translation>Рабочая область</translation>
    </message>
    <message>
        <source>Zarvello Project (*.zvp)|*.zvp|Zarvello Template (*.zvt)|*.zvt</source>
        <translation>Проект Zarvello (*.zvp)|*.zvp|Шаблон Zarvello (*.zvt)|*.zvt</translation>
    </message>
    <message>
        <source>Zarvello Template (*.zvt)|*.zvt</source>
        <translation>Шаблон Zarvello (*.zvt)|*.zvt</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Прямоугольник</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Круглая</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Эллипс</translation>
    </message>
    <message>
        <source>&amp;Barcode</source>
        <translation>&amp;Штрихкод</translation>
    </message>
    <message>
        <source>&amp;Merge...</source>
        <translation>&amp;Слияние…</translation>
    </message>
</context>
</TS>