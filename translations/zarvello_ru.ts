<?xml version="1.0" encoding="utf-8"?>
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
        <source>Show the program&apos;s version and exit.</source>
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
        <source>The item&apos;s name</source>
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
        <source>Choose the label&apos;s stock.</source>
        <translation>Выберите лист для этикетки.</translation>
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
    <message>
        <source>zarvello: %1
Try &apos;zarvello --help&apos; for the options.
</source>
        <translation>zarvello: %1
Список параметров: zarvello --help
</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a Zarvello project: it holds a label body only.</source>
        <translation>«%1» — не проект Zarvello: в нём только основа этикетки.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: %2</source>
        <translation>Не удаётся открыть «%1»: %2</translation>
    </message>
    <message>
        <source>Saving &quot;%1&quot; failed; the file on disk is unchanged.
%2</source>
        <translation>Не удалось сохранить «%1»; файл на диске не изменён.
%2</translation>
    </message>
    <message>
        <source>Cannot write the backup &quot;%1&quot;.</source>
        <translation>Не удаётся записать резервную копию «%1».</translation>
    </message>
    <message>
        <source>The automatic save of &quot;%1&quot; failed; it will be tried again. %2</source>
        <translation>Автосохранение «%1» не удалось; попытка будет повторена. %2</translation>
    </message>
    <message>
        <source>%1

Your work is still open: save it with File &gt; Save.</source>
        <translation>%1

Ваша работа по-прежнему открыта: сохраните её командой Файл &gt; Сохранить.</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: the file does not exist.</source>
        <translation>Не удаётся открыть «%1»: файла не существует.</translation>
    </message>
    <message>
        <source>%1

(Support key: %2)</source>
        <translation>%1

(Ключ для службы поддержки: %2)</translation>
    </message>
    <message>
        <source>An unexpected error stopped the last command:
%1

The details are in %2; send that file with a report of the fault.</source>
        <translation>Непредвиденная ошибка прервала последнюю команду:
%1

Подробности — в файле %2; отправьте его вместе с описанием ошибки.</translation>
    </message>
    <message>
        <source>Cannot insert the picture &quot;%1&quot;: %2.</source>
        <translation>Не удаётся вставить рисунок «%1»: %2.</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Отменить: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Повторить: %1</translation>
    </message>
    <message>
        <source>Delete the item &quot;%1&quot; with its labels and their versions?</source>
        <translation>Удалить элемент «%1» вместе с его этикетками и их вариантами?</translation>
    </message>
    <message>
        <source>Delete the label &quot;%1&quot; with its versions?</source>
        <translation>Удалить этикетку «%1» вместе с её вариантами?</translation>
    </message>
    <message>
        <source>Delete the version &quot;%1&quot;?</source>
        <translation>Удалить вариант «%1»?</translation>
    </message>
    <message>
        <source>Cannot export &quot;%1&quot;.
%2</source>
        <translation>Не удаётся экспортировать «%1».
%2</translation>
    </message>
    <message>
        <source>never</source>
        <translation>никогда</translation>
    </message>
    <message>
        <source>Transform</source>
        <translation>Трансформация</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Изменить размер</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Вставка</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Преобразование</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Порядок</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>Углы</translation>
    </message>
    <message>
        <source>Point position:</source>
        <translation>Положение точки:</translation>
    </message>
    <message>
        <source>Outline Style</source>
        <translation>Стиль контура</translation>
    </message>
    <message>
        <source>Outline Width</source>
        <translation>Толщина контура</translation>
    </message>
    <message>
        <source>Outline Colour</source>
        <translation>Цвет контура</translation>
    </message>
    <message>
        <source>Outline Opacity</source>
        <translation>Непрозрачность контура</translation>
    </message>
    <message>
        <source>Filling</source>
        <translation>Заливка</translation>
    </message>
    <message>
        <source>Fill Colour</source>
        <translation>Цвет заливки</translation>
    </message>
    <message>
        <source>Second Fill Colour</source>
        <translation>Второй цвет заливки</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>Непрозрачность заливки</translation>
    </message>
    <message>
        <source>Second Fill Opacity</source>
        <translation>Непрозрачность второго цвета заливки</translation>
    </message>
    <message>
        <source>Blend</source>
        <translation>Градиент</translation>
    </message>
    <message>
        <source>Blend Angle</source>
        <translation>Угол градиента</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Узор</translation>
    </message>
    <message>
        <source>Tiling</source>
        <translation>Мозаика</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Тень</translation>
    </message>
    <message>
        <source>Shadow Colour</source>
        <translation>Цвет тени</translation>
    </message>
    <message>
        <source>Second Shadow Colour</source>
        <translation>Второй цвет тени</translation>
    </message>
    <message>
        <source>Shadow Opacity</source>
        <translation>Непрозрачность тени</translation>
    </message>
    <message>
        <source>Second Shadow Opacity</source>
        <translation>Непрозрачность второго цвета тени</translation>
    </message>
    <message>
        <source>Shadow Blend</source>
        <translation>Градиент тени</translation>
    </message>
    <message>
        <source>Shadow Blend Angle</source>
        <translation>Угол градиента тени</translation>
    </message>
    <message>
        <source>Shadow Pattern</source>
        <translation>Узор тени</translation>
    </message>
    <message>
        <source>Shadow Tiling</source>
        <translation>Мозаика тени</translation>
    </message>
    <message>
        <source>Shadow Offset</source>
        <translation>Смещение тени</translation>
    </message>
    <message>
        <source>Shadow Angle</source>
        <translation>Угол тени</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Текстура</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Отражение</translation>
    </message>
    <message>
        <source>Picture Effect</source>
        <translation>Эффект рисунка</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>файл не существует</translation>
    </message>
    <message>
        <source>the file cannot be opened</source>
        <translation>файл не удаётся открыть</translation>
    </message>
    <message>
        <source>it is not a picture in a format Zarvello reads (%1)</source>
        <translation>это не рисунок в формате, который читает Zarvello (%1)</translation>
    </message>
    <message>
        <source>the picture is damaged or incomplete (%1)</source>
        <translation>рисунок повреждён или неполон (%1)</translation>
    </message>
    <message>
        <source>Move Point</source>
        <translation>Перемещение точки</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Квадрат</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Круг</translation>
    </message>
    <message>
        <source>Convert To Polygon</source>
        <translation>Преобразовать в многоугольник</translation>
    </message>
    <message>
        <source>Convert To Ellipse</source>
        <translation>Преобразовать в эллипс</translation>
    </message>
    <message>
        <source>Convert To Rectangle</source>
        <translation>Преобразовать в прямоугольник</translation>
    </message>
    <message>
        <source>The file could not be read</source>
        <translation>Файл не удалось прочитать</translation>
    </message>
    <message>
        <source>The sector chain of %1 is broken</source>
        <translation>Цепочка секторов %1 разорвана</translation>
    </message>
    <message>
        <source>The sector chain of %1 runs beyond the end of the file (sector %2)</source>
        <translation>Цепочка секторов %1 выходит за конец файла (сектор %2)</translation>
    </message>
    <message>
        <source>The sector chain of %1 runs into the allocation table (sector %2)</source>
        <translation>Цепочка секторов %1 заходит в таблицу размещения (сектор %2)</translation>
    </message>
    <message>
        <source>The sector chain of %1 loops or shares sector %2</source>
        <translation>Цепочка секторов %1 зацикливается или делит сектор %2 с другой цепочкой</translation>
    </message>
    <message>
        <source>The mini sector chain of %1 is broken</source>
        <translation>Цепочка мини-секторов %1 разорвана</translation>
    </message>
    <message>
        <source>The mini sector chain of %1 runs beyond the mini stream (sector %2)</source>
        <translation>Цепочка мини-секторов %1 выходит за мини-поток (сектор %2)</translation>
    </message>
    <message>
        <source>The mini sector chain of %1 loops or shares sector %2</source>
        <translation>Цепочка мини-секторов %1 зацикливается или делит сектор %2 с другой цепочкой</translation>
    </message>
    <message>
        <source>The file is too short to be a compound file</source>
        <translation>Файл слишком короткий для составного файла</translation>
    </message>
    <message>
        <source>The file is not a compound file (no signature)</source>
        <translation>Файл не составной (нет сигнатуры)</translation>
    </message>
    <message>
        <source>Unsupported compound file version %1</source>
        <translation>Неподдерживаемая версия составного файла: %1</translation>
    </message>
    <message>
        <source>The compound file has a wrong byte order mark</source>
        <translation>В составном файле неверная метка порядка байтов</translation>
    </message>
    <message>
        <source>The compound file has a wrong sector size (shift %1)</source>
        <translation>В составном файле неверный размер сектора (сдвиг %1)</translation>
    </message>
    <message>
        <source>The compound file has a wrong mini sector size</source>
        <translation>В составном файле неверный размер мини-сектора</translation>
    </message>
    <message>
        <source>The compound file has a wrong mini stream cutoff</source>
        <translation>В составном файле неверная граница мини-потока</translation>
    </message>
    <message>
        <source>The compound file is too large</source>
        <translation>Составной файл слишком велик</translation>
    </message>
    <message>
        <source>The allocation table is larger than the file</source>
        <translation>Таблица размещения больше файла</translation>
    </message>
    <message>
        <source>The allocation table index is larger than the file</source>
        <translation>Индекс таблицы размещения больше файла</translation>
    </message>
    <message>
        <source>The allocation table index is cut short</source>
        <translation>Индекс таблицы размещения обрывается</translation>
    </message>
    <message>
        <source>The allocation table index loops at sector %1</source>
        <translation>Индекс таблицы размещения зацикливается на секторе %1</translation>
    </message>
    <message>
        <source>An allocation table sector lies beyond the end of the file (sector %1)</source>
        <translation>Сектор таблицы размещения лежит за концом файла (сектор %1)</translation>
    </message>
    <message>
        <source>Allocation table sector %1 is listed twice</source>
        <translation>Сектор таблицы размещения %1 указан дважды</translation>
    </message>
    <message>
        <source>the directory</source>
        <translation>каталога</translation>
    </message>
    <message>
        <source>The compound file has no directory</source>
        <translation>В составном файле нет каталога</translation>
    </message>
    <message>
        <source>The directory is too large</source>
        <translation>Каталог слишком велик</translation>
    </message>
    <message>
        <source>The first directory entry is not the root</source>
        <translation>Первая запись каталога — не корень</translation>
    </message>
    <message>
        <source>the mini allocation table</source>
        <translation>мини-таблицы размещения</translation>
    </message>
    <message>
        <source>the mini stream</source>
        <translation>мини-потока</translation>
    </message>
    <message>
        <source>The mini stream is larger than its sector chain</source>
        <translation>Мини-поток больше своей цепочки секторов</translation>
    </message>
    <message>
        <source>A directory entry has a name of wrong length</source>
        <translation>У записи каталога имя неверной длины</translation>
    </message>
    <message>
        <source>A directory entry refers to entry %1, which does not exist</source>
        <translation>Запись каталога ссылается на запись %1, которой нет</translation>
    </message>
    <message>
        <source>Directory entry %1 is referred to more than once</source>
        <translation>На запись каталога %1 ссылаются больше одного раза</translation>
    </message>
    <message>
        <source>A directory entry refers to entry %1, which is not in use</source>
        <translation>Запись каталога ссылается на неиспользуемую запись %1</translation>
    </message>
    <message>
        <source>Directory entry %1 has no name</source>
        <translation>У записи каталога %1 нет имени</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; occurs twice in one storage</source>
        <translation>Имя «%1» встречается в одном хранилище дважды</translation>
    </message>
    <message>
        <source>stream &quot;%1&quot;</source>
        <translation>потока «%1»</translation>
    </message>
    <message>
        <source>The stream &quot;%1&quot; is larger than its sector chain</source>
        <translation>Поток «%1» больше своей цепочки секторов</translation>
    </message>
    <message>
        <source>The stream &quot;%1&quot; is larger than the file</source>
        <translation>Поток «%1» больше файла</translation>
    </message>
    <message>
        <source>Not enough memory to open the compound file</source>
        <translation>Недостаточно памяти, чтобы открыть составной файл</translation>
    </message>
    <message>
        <source>The symbolic links of &quot;%1&quot; form a loop</source>
        <translation>Символические ссылки «%1» образуют петлю</translation>
    </message>
    <message>
        <source>The folder of &quot;%1&quot; does not exist</source>
        <translation>Папки файла «%1» не существует</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is in use</source>
        <translation>«%1» занят другой программой</translation>
    </message>
    <message>
        <source>Cannot write in the folder of &quot;%1&quot;: %2</source>
        <translation>Не удаётся записать в папку файла «%1»: %2</translation>
    </message>
    <message>
        <source>A compound file can only be created for writing</source>
        <translation>Составной файл можно создать только для записи</translation>
    </message>
    <message>
        <source>A compound file can only be opened for reading</source>
        <translation>Составной файл можно открыть только для чтения</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation>Не удаётся открыть «%1»: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file</source>
        <translation>«%1» — не файл</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Ошибка чтения потока</translation>
    </message>
    <message>
        <source>Invalid object in loading queue</source>
        <translation>Недопустимый объект в очереди загрузки</translation>
    </message>
    <message>
        <source>version %1, object %2</source>
        <translation>вариант %1, объект %2</translation>
    </message>
    <message>
        <source>Invalid property value</source>
        <translation>Недопустимое значение свойства</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>Смещение:</translation>
    </message>
    <message>
        <source>Angle:</source>
        <translation>Угол:</translation>
    </message>
    <message>
        <source>Other Colors...</source>
        <translation>Другие цвета…</translation>
    </message>
    <message>
        <source>No Color</source>
        <translation>Нет цвета</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Автоматически</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Стиль:</translation>
    </message>
    <message>
        <source>Alpha:</source>
        <translation>Непрозрачность:</translation>
    </message>
    <message>
        <source>Thickness:</source>
        <translation>Толщина:</translation>
    </message>
    <message>
        <source>&amp;Layers</source>
        <translation>С&amp;лои</translation>
    </message>
    <message>
        <source>&amp;Image Library</source>
        <translation>&amp;Библиотека рисунков</translation>
    </message>
    <message>
        <source>&amp;Filling</source>
        <translation>&amp;Заливка</translation>
    </message>
    <message>
        <source>&amp;Outline</source>
        <translation>&amp;Контур</translation>
    </message>
    <message>
        <source>&amp;Shadow</source>
        <translation>&amp;Тень</translation>
    </message>
    <message>
        <source>&amp;Text Style</source>
        <translation>Ст&amp;иль текста</translation>
    </message>
    <message>
        <source>Text &amp;Effects</source>
        <translation>&amp;Эффекты текста</translation>
    </message>
    <message>
        <source>&amp;General</source>
        <translation>&amp;Общие</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Шрифт</translation>
    </message>
    <message>
        <source>&amp;Other...</source>
        <translation>&amp;Другой…</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp *.gif);;All files (*)</source>
        <translation>Рисунки (*.png *.jpg *.jpeg *.bmp *.gif);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Not Line</source>
        <translation>Без линии</translation>
    </message>
    <message>
        <source>Zarvello Help</source>
        <translation>Справка Zarvello</translation>
    </message>
    <message>
        <source>Search the guide</source>
        <translation>Поиск по руководству</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Содержание</translation>
    </message>
    <message>
        <source>Object properties</source>
        <translation>Свойства объекта</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Закрепить</translation>
    </message>
    <message>
        <source>Layer 1</source>
        <translation>Слой 1</translation>
    </message>
    <message>
        <source>Layer 2</source>
        <translation>Слой 2</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Поворот</translation>
    </message>
    <message>
        <source>Object:</source>
        <translation>Объект:</translation>
    </message>
    <message>
        <source>Layer:</source>
        <translation>Слой:</translation>
    </message>
    <message>
        <source> Location</source>
        <translation> Положение</translation>
    </message>
    <message>
        <source>x:</source>
        <translation>x:</translation>
    </message>
    <message>
        <source>y:</source>
        <translation>y:</translation>
    </message>
    <message>
        <source>width:</source>
        <translation>ширина:</translation>
    </message>
    <message>
        <source>height:</source>
        <translation>высота:</translation>
    </message>
    <message>
        <source>Round corners</source>
        <translation>Скруглённые углы</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Контур</translation>
    </message>
    <message>
        <source>Text effect</source>
        <translation>Эффект текста</translation>
    </message>
    <message>
        <source>Barcode</source>
        <translation>Штрихкод</translation>
    </message>
    <message>
        <source>Roll up</source>
        <translation>Свернуть</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Развернуть</translation>
    </message>
    <message>
        <source>Patterns</source>
        <translation>Узоры</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Обзор…</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Слои</translation>
    </message>
    <message>
        <source>Choose the folder of pictures</source>
        <translation>Выбрать папку с рисунками</translation>
    </message>
    <message>
        <source>Double-click a picture to place it on the label</source>
        <translation>Дважды щёлкните рисунок, чтобы поместить его на этикетку</translation>
    </message>
    <message>
        <source>Image Library</source>
        <translation>Библиотека рисунков</translation>
    </message>
    <message>
        <source>Barcode — %1</source>
        <translation>Штрихкод — %1</translation>
    </message>
    <message>
        <source>Folder UP</source>
        <translation>На уровень вверх</translation>
    </message>
    <message>
        <source> Rotation </source>
        <translation> Поворот </translation>
    </message>
    <message>
        <source> Location </source>
        <translation> Положение </translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Открепить</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Слой</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Повернуть</translation>
    </message>
    <message>
        <source>Perspective Left</source>
        <translation>Перспектива влево</translation>
    </message>
    <message>
        <source>Perspective Right</source>
        <translation>Перспектива вправо</translation>
    </message>
    <message>
        <source>Perspective Bottom</source>
        <translation>Перспектива вниз</translation>
    </message>
    <message>
        <source>Perspective Top</source>
        <translation>Перспектива вверх</translation>
    </message>
    <message>
        <source>Inflate</source>
        <translation>Вздутие</translation>
    </message>
    <message>
        <source>Squeeze</source>
        <translation>Сжатие</translation>
    </message>
    <message>
        <source>Round Top</source>
        <translation>Скругление сверху</translation>
    </message>
    <message>
        <source>Round Bottom</source>
        <translation>Скругление снизу</translation>
    </message>
    <message>
        <source>Arch Top</source>
        <translation>Арка сверху</translation>
    </message>
    <message>
        <source>Arch Bottom</source>
        <translation>Арка снизу</translation>
    </message>
    <message>
        <source>Arch Up</source>
        <translation>Дуга вверх</translation>
    </message>
    <message>
        <source>Arch Down</source>
        <translation>Дуга вниз</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation>Шрифт</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Размер шрифта</translation>
    </message>
    <message>
        <source>Select font size</source>
        <translation>Выберите размер шрифта</translation>
    </message>
    <message>
        <source>Character format</source>
        <translation>Формат символов</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Align Left</source>
        <translation>Выровнять по левому краю</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>По центру</translation>
    </message>
    <message>
        <source>Align Right</source>
        <translation>Выровнять по правому краю</translation>
    </message>
    <message>
        <source>B</source>
        <translation>Ж</translation>
    </message>
    <message>
        <source>Bold (Ctrl+B)</source>
        <translation>Полужирный (Ctrl+B)</translation>
    </message>
    <message>
        <source>I</source>
        <translation>К</translation>
    </message>
    <message>
        <source>Italic (Ctrl+I)</source>
        <translation>Курсив (Ctrl+I)</translation>
    </message>
    <message>
        <source>U</source>
        <translation>Ч</translation>
    </message>
    <message>
        <source>Underline (Ctrl+U)</source>
        <translation>Подчёркнутый (Ctrl+U)</translation>
    </message>
    <message>
        <source>Insert field</source>
        <translation>Вставить поле</translation>
    </message>
    <message>
        <source>Insert a field of the merge data at the cursor</source>
        <translation>Вставить поле данных слияния в позицию курсора</translation>
    </message>
    <message>
        <source>Text Style</source>
        <translation>Стиль текста</translation>
    </message>
    <message>
        <source>Typing</source>
        <translation>Ввод текста</translation>
    </message>
    <message>
        <source>Text Format</source>
        <translation>Формат текста</translation>
    </message>
    <message>
        <source>Code 128 takes letters, digits and punctuation (Latin-1 characters)</source>
        <translation>Code 128 принимает буквы, цифры и знаки препинания (символы Latin-1)</translation>
    </message>
    <message>
        <source>GS1-128 takes application identifiers in brackets, each followed by its data, e.g. (01)09501101530003(10)ABC123</source>
        <translation>GS1-128 принимает идентификаторы применения в скобках, за каждым из которых следуют его данные, например (01)09501101530003(10)ABC123</translation>
    </message>
    <message>
        <source>EAN-13 takes 12 digits, or 13 with the check digit; an add-on of 2 or 5 digits follows a +</source>
        <translation>EAN-13 принимает 12 цифр или 13 с контрольной цифрой; дополнение из 2 или 5 цифр пишется после +</translation>
    </message>
    <message>
        <source>EAN-8 takes 7 digits, or 8 with the check digit; an add-on of 2 or 5 digits follows a +</source>
        <translation>EAN-8 принимает 7 цифр или 8 с контрольной цифрой; дополнение из 2 или 5 цифр пишется после +</translation>
    </message>
    <message>
        <source>UPC-A takes 11 digits, or 12 with the check digit; an add-on of 2 or 5 digits follows a +</source>
        <translation>UPC-A принимает 11 цифр или 12 с контрольной цифрой; дополнение из 2 или 5 цифр пишется после +</translation>
    </message>
    <message>
        <source>UPC-E takes 6 digits, 7 with the number system (0 or 1) in front, or 8 with the check digit; an add-on of 2 or 5 digits follows a +</source>
        <translation>UPC-E принимает 6 цифр, 7 с цифрой системы нумерации (0 или 1) впереди или 8 с контрольной цифрой; дополнение из 2 или 5 цифр пишется после +</translation>
    </message>
    <message>
        <source>Code 39 takes capital letters, digits, space and - . $ / + %</source>
        <translation>Code 39 принимает заглавные латинские буквы, цифры, пробел и - . $ / + %</translation>
    </message>
    <message>
        <source>ITF-14 takes 13 digits, or 14 with the check digit</source>
        <translation>ITF-14 принимает 13 цифр или 14 с контрольной цифрой</translation>
    </message>
    <message>
        <source>Codabar takes digits and - $ : / . + between a start and a stop letter A to D, e.g. A40156B</source>
        <translation>Codabar принимает цифры и - $ : / . + между начальной и конечной буквой от A до D, например A40156B</translation>
    </message>
    <message>
        <source>A QR Code takes any text</source>
        <translation>QR Code принимает любой текст</translation>
    </message>
    <message>
        <source>A Micro QR Code takes up to 35 digits or 21 letters and digits</source>
        <translation>Micro QR Code принимает до 35 цифр или до 21 символа из букв и цифр</translation>
    </message>
    <message>
        <source>A Data Matrix takes any text</source>
        <translation>Data Matrix принимает любой текст</translation>
    </message>
    <message>
        <source>A GS1 Data Matrix takes application identifiers in brackets, each followed by its data, e.g. (01)09501101530003</source>
        <translation>GS1 Data Matrix принимает идентификаторы применения в скобках, за каждым из которых следуют его данные, например (01)09501101530003</translation>
    </message>
    <message>
        <source>A PDF417 takes any text</source>
        <translation>PDF417 принимает любой текст</translation>
    </message>
    <message>
        <source>An Aztec Code takes any text</source>
        <translation>Aztec Code принимает любой текст</translation>
    </message>
    <message>
        <source>%1 takes what the symbology allows</source>
        <translation>%1 принимает данные, допустимые для этой символики</translation>
    </message>
    <message>
        <source>The data is too long for a %1</source>
        <translation>Данные слишком длинные для %1</translation>
    </message>
    <message>
        <source>The data is too long for a %1 at this error-correction level</source>
        <translation>Данные слишком длинные для %1 при этом уровне коррекции ошибок</translation>
    </message>
    <message>
        <source>The check digit is wrong. %1</source>
        <translation>Неверная контрольная цифра. %1</translation>
    </message>
    <message>
        <source>The %1 cannot be made with these settings</source>
        <translation>%1 не удаётся построить с этими настройками</translation>
    </message>
    <message>
        <source>The barcode library libzint is version %1.%2.%3; barcodes need 2.11 or later.</source>
        <translation>Библиотека штрихкодов libzint имеет версию %1.%2.%3; для штрихкодов нужна версия 2.11 или новее.</translation>
    </message>
    <message>
        <source>the barcode settings are not readable (%1)</source>
        <translation>не удаётся прочитать настройки штрихкода (%1)</translation>
    </message>
    <message>
        <source>the barcode kind &quot;%1&quot; is unknown</source>
        <translation>вид штрихкода «%1» неизвестен</translation>
    </message>
    <message>
        <source>the barcode has no data</source>
        <translation>у штрихкода нет данных</translation>
    </message>
    <message>
        <source>There is no barcode kind &quot;%1&quot;.</source>
        <translation>Вида штрихкода «%1» не существует.</translation>
    </message>
    <message>
        <source>Type the data of the %1. %2.</source>
        <translation>Введите данные для %1. %2.</translation>
    </message>
    <message>
        <source>There is not enough memory to make the barcode.</source>
        <translation>Недостаточно памяти для построения штрихкода.</translation>
    </message>
    <message>
        <source>The data is too long for a %1.</source>
        <translation>Данные слишком длинные для %1.</translation>
    </message>
    <message>
        <source>Human-readable text</source>
        <translation>Текст для чтения человеком</translation>
    </message>
    <message>
        <source>Check digit</source>
        <translation>Контрольная цифра</translation>
    </message>
    <message>
        <source>Quiet zones</source>
        <translation>Свободные зоны</translation>
    </message>
    <message>
        <source>Fit to frame</source>
        <translation>По размеру рамки</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>&amp;Вид:</translation>
    </message>
    <message>
        <source>&amp;Data:</source>
        <translation>&amp;Данные:</translation>
    </message>
    <message>
        <source>&amp;Error correction:</source>
        <translation>&amp;Коррекция ошибок:</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Размер:</translation>
    </message>
    <message>
        <source>&amp;Module width:</source>
        <translation>Ширина &amp;модуля:</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>&amp;Шрифт:</translation>
    </message>
    <message>
        <source>Barcode Kind</source>
        <translation>Вид штрихкода</translation>
    </message>
    <message>
        <source>Barcode Data</source>
        <translation>Данные штрихкода</translation>
    </message>
    <message>
        <source>Barcode Text</source>
        <translation>Текст штрихкода</translation>
    </message>
    <message>
        <source>Check Digit</source>
        <translation>Контрольная цифра</translation>
    </message>
    <message>
        <source>Error Correction</source>
        <translation>Коррекция ошибок</translation>
    </message>
    <message>
        <source>Barcode Size</source>
        <translation>Размер штрихкода</translation>
    </message>
    <message>
        <source>Quiet Zones</source>
        <translation>Свободные зоны</translation>
    </message>
    <message>
        <source>Module Width</source>
        <translation>Ширина модуля</translation>
    </message>
    <message>
        <source>Barcode Font</source>
        <translation>Шрифт штрихкода</translation>
    </message>
    <message>
        <source>The bars of the %1 were rounded to whole printer dots: it is %2 % wider.</source>
        <translation>Штрихи %1 округлены до целых точек принтера: код стал на %2 % шире.</translation>
    </message>
    <message>
        <source>The bars of the %1 were rounded to whole printer dots: it is %2 % narrower.</source>
        <translation>Штрихи %1 округлены до целых точек принтера: код стал на %2 % уже.</translation>
    </message>
    <message>
        <source>rich text nested deeper than %1 groups</source>
        <translation>форматированный текст с вложенностью более %1 групп</translation>
    </message>
    <message>
        <source>rich text larger than %1 MB</source>
        <translation>форматированный текст больше %1 МБ</translation>
    </message>
    <message>
        <source>rich text that starts like RTF but is none</source>
        <translation>текст начинается как RTF, но им не является</translation>
    </message>
    <message>
        <source>Text Effect</source>
        <translation>Эффект текста</translation>
    </message>
    <message>
        <source>Align Centre</source>
        <translation>Выровнять по центру</translation>
    </message>
    <message>
        <source>Align Top</source>
        <translation>Выровнять по верхнему краю</translation>
    </message>
    <message>
        <source>Align Middle</source>
        <translation>Выровнять по середине</translation>
    </message>
    <message>
        <source>Align Bottom</source>
        <translation>Выровнять по нижнему краю</translation>
    </message>
    <message>
        <source>Distribute Horizontally</source>
        <translation>Распределить по горизонтали</translation>
    </message>
    <message>
        <source>Distribute Vertically</source>
        <translation>Распределить по вертикали</translation>
    </message>
    <message>
        <source>Same Size</source>
        <translation>Одинаковый размер</translation>
    </message>
    <message>
        <source>Same Width</source>
        <translation>Одинаковая ширина</translation>
    </message>
    <message>
        <source>Same Height</source>
        <translation>Одинаковая высота</translation>
    </message>
    <message>
        <source>Centre On Label</source>
        <translation>По центру этикетки</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Сгруппировать</translation>
    </message>
    <message>
        <source>Ungroup</source>
        <translation>Разгруппировать</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Дублировать</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Draw Text</source>
        <translation>Нарисовать текст</translation>
    </message>
    <message>
        <source>Draw Text Art</source>
        <translation>Нарисовать фигурный текст</translation>
    </message>
    <message>
        <source>Draw Rectangle</source>
        <translation>Нарисовать прямоугольник</translation>
    </message>
    <message>
        <source>Draw Ellipse</source>
        <translation>Нарисовать эллипс</translation>
    </message>
    <message>
        <source>Draw Line</source>
        <translation>Нарисовать линию</translation>
    </message>
    <message>
        <source>Draw Polygon</source>
        <translation>Нарисовать многоугольник</translation>
    </message>
    <message>
        <source>Insert Picture</source>
        <translation>Вставить рисунок</translation>
    </message>
    <message>
        <source>Insert Barcode</source>
        <translation>Вставить штрихкод</translation>
    </message>
    <message>
        <source>Skew</source>
        <translation>Наклонить</translation>
    </message>
    <message>
        <source>Bring to Front</source>
        <translation>На передний план</translation>
    </message>
    <message>
        <source>Send to Back</source>
        <translation>На задний план</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Переместить вверх</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Переместить вниз</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Convert To</source>
        <translation>Преобразовать в</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>Многоугольник</translation>
    </message>
    <message>
        <source>Cannot paste the picture: the picture on the clipboard cannot be read.</source>
        <translation>Не удаётся вставить рисунок: рисунок в буфере обмена невозможно прочитать.</translation>
    </message>
    <message>
        <source>Bring To Front</source>
        <translation>На передний план</translation>
    </message>
    <message>
        <source>Send To Back</source>
        <translation>На задний план</translation>
    </message>
    <message>
        <source>Guideline X=%1</source>
        <translation>Направляющая X=%1</translation>
    </message>
    <message>
        <source>Guideline Y=%1</source>
        <translation>Направляющая Y=%1</translation>
    </message>
    <message>
        <source>X=%1 Y=%2 mm</source>
        <translation>X=%1 Y=%2 мм</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Вырезать</translation>
    </message>
    <message>
        <source>the label is too large for %1 dpi (more than %2 pixels a side or %3 million pixels)</source>
        <translation>этикетка слишком велика для %1 dpi (больше %2 пикселей по стороне или %3 млн пикселей)</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>не удаётся записать %1: %2</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>не удаётся записать %1</translation>
    </message>
    <message>
        <source>unknown output format &quot;%1&quot; (use .png, .pdf or .svg)</source>
        <translation>неизвестный формат вывода «%1» (используйте .png, .pdf или .svg)</translation>
    </message>
    <message>
        <source>Print to PDF file…</source>
        <translation>Печать в файл PDF…</translation>
    </message>
    <message>
        <source>Writes a PDF file</source>
        <translation>Записывает файл PDF</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Не найден</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Готов</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Печатает</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Прервано</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>This stock is made for %1; the printer holds %2 × %3 mm.</source>
        <translation>Этот лист этикеток рассчитан на %1; в принтере бумага %2 × %3 мм.</translation>
    </message>
    <message>
        <source>The sheet has positions 1 to %1.</source>
        <translation>На листе позиции с 1 по %1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a position or a range such as 3-5.</source>
        <translation>«%1» — не позиция и не диапазон вида 3-5.</translation>
    </message>
    <message>
        <source>Name the positions to print, e.g. 1, 3-5.</source>
        <translation>Укажите позиции для печати, например 1, 3-5.</translation>
    </message>
    <message>
        <source>Sent to the printer &quot;%1&quot; as job %2.</source>
        <translation>Отправлено на принтер «%1» как задание %2.</translation>
    </message>
    <message>
        <source>Written to %1.</source>
        <translation>Записано в %1.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Не удаётся записать %1: %2</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>Не удаётся записать %1.</translation>
    </message>
    <message>
        <source>The page could not be drawn: %1</source>
        <translation>Не удалось нарисовать страницу: %1</translation>
    </message>
    <message>
        <source>No file was named for the PDF.</source>
        <translation>Не указан файл для PDF.</translation>
    </message>
    <message>
        <source>Cannot make the print job: %1</source>
        <translation>Не удаётся создать задание печати: %1</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; did not accept the job: %2</source>
        <translation>Принтер «%1» не принял задание: %2</translation>
    </message>
    <message>
        <source>The sheet plan gives the merged version &quot;%1&quot; no position.</source>
        <translation>План листа не отводит варианту для слияния «%1» ни одной позиции.</translation>
    </message>
    <message>
        <source>There is no position to print the records on.</source>
        <translation>Нет позиции, на которой можно печатать записи.</translation>
    </message>
    <message>
        <source>The label has no body to print on.</source>
        <translation>У этикетки нет основы, на которой можно печатать.</translation>
    </message>
    <message>
        <source>The data has no column for %1; those fields were left empty.</source>
        <translation>В данных нет столбца для %1; эти поля оставлены пустыми.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Отменено.</translation>
    </message>
    <message>
        <source>Nothing to print: the choice holds no label.</source>
        <translation>Печатать нечего: в выбранном нет ни одной этикетки.</translation>
    </message>
    <message>
        <source>%1 of the plan&apos;s positions named versions that are gone; they print nothing.</source>
        <translation>Позиций плана с удалёнными вариантами: %1; на них ничего не печатается.</translation>
    </message>
    <message>
        <source>The plan named %1 positions beyond the %2 of this stock; they were left out.</source>
        <translation>Позиций плана сверх имеющихся на листе (%2): %1; они пропущены.</translation>
    </message>
    <message>
        <source>The stock has more positions than the plan; the new ones print nothing.</source>
        <translation>На листе больше позиций, чем в плане; на новых ничего не печатается.</translation>
    </message>
    <message>
        <source>The project has no data file to merge.</source>
        <translation>У проекта нет файла данных для слияния.</translation>
    </message>
    <message>
        <source>PNG picture (*.png)</source>
        <translation>Рисунок PNG (*.png)</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>Документ PDF (*.pdf)</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>Векторный рисунок SVG (*.svg)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Страница</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Точка</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Книжная</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Альбомная</translation>
    </message>
    <message>
        <source>Printer:</source>
        <translation>Принтер:</translation>
    </message>
    <message>
        <source>Orientation:</source>
        <translation>Ориентация:</translation>
    </message>
    <message>
        <source>%1 (%2 x %3 mm)</source>
        <translation>%1 (%2 x %3 мм)</translation>
    </message>
    <message>
        <source>Prints to the edges of the paper: labels are placed from its corner.</source>
        <translation>Печатает до краёв бумаги: этикетки размещаются от её угла.</translation>
    </message>
    <message>
        <source>Prints %1 x %2 mm of it, from %3 mm left and %4 mm top: labels are placed from that corner.</source>
        <translation>Печатает область %1 x %2 мм, отступив %3 мм слева и %4 мм сверху: этикетки размещаются от этого угла.</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Предварительный просмотр</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Печать…</translation>
    </message>
    <message>
        <source>Page Position</source>
        <translation>Положение на странице</translation>
    </message>
    <message>
        <source>Sheet plan</source>
        <translation>План листа</translation>
    </message>
    <message>
        <source>The version a click on a position puts there</source>
        <translation>Вариант, который щелчок ставит на позицию</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(нет)</translation>
    </message>
    <message>
        <source>Previous sheet</source>
        <translation>Предыдущий лист</translation>
    </message>
    <message>
        <source>Next sheet</source>
        <translation>Следующий лист</translation>
    </message>
    <message>
        <source>Sheet %1</source>
        <translation>Лист %1</translation>
    </message>
    <message>
        <source>Paper %1 x %2 mm, printable from %3, %4 mm    Label at %5, %6 mm    %7 %</source>
        <translation>Бумага %1 x %2 мм, печать с %3, %4 мм    Этикетка в %5, %6 мм    %7 %</translation>
    </message>
    <message>
        <source>Printing Version</source>
        <translation>Печать варианта</translation>
    </message>
    <message>
        <source>Versions</source>
        <translation>Варианты</translation>
    </message>
    <message>
        <source> Printer </source>
        <translation> Принтер </translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Настройки…</translation>
    </message>
    <message>
        <source>Page Position...</source>
        <translation>Положение на странице…</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Состояние:</translation>
    </message>
    <message>
        <source> Calibration </source>
        <translation> Калибровка </translation>
    </message>
    <message>
        <source>Print Test Page</source>
        <translation>Печать пробной страницы</translation>
    </message>
    <message>
        <source>Right, down by:</source>
        <translation>Вправо и вниз на:</translation>
    </message>
    <message>
        <source>Backs by:</source>
        <translation>Обороты на:</translation>
    </message>
    <message>
        <source> Version </source>
        <translation> Вариант </translation>
    </message>
    <message>
        <source>First position</source>
        <translation>Первая позиция</translation>
    </message>
    <message>
        <source>Whole sheet</source>
        <translation>Весь лист</translation>
    </message>
    <message>
        <source>Chosen positions</source>
        <translation>Выбранные позиции</translation>
    </message>
    <message>
        <source>Print outlines</source>
        <translation>Печатать контуры</translation>
    </message>
    <message>
        <source>The outline of each label, to check a test sheet against the stock</source>
        <translation>Контур каждой этикетки — чтобы сверить пробный лист с листом этикеток</translation>
    </message>
    <message>
        <source>Crop marks</source>
        <translation>Метки обрезки</translation>
    </message>
    <message>
        <source>Short lines off the corners of each label, for cutting</source>
        <translation>Короткие линии у углов каждой этикетки — для резки</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Positions:</source>
        <translation>Позиции:</translation>
    </message>
    <message>
        <source>Start at:</source>
        <translation>Начать с:</translation>
    </message>
    <message>
        <source>Chosen:</source>
        <translation>Выбранные:</translation>
    </message>
    <message>
        <source>Number of copies:</source>
        <translation>Число копий:</translation>
    </message>
    <message>
        <source>Print by the sheet plan</source>
        <translation>Печатать по плану листа</translation>
    </message>
    <message>
        <source>A version for each position of the sheet; click a position on the page to put the chosen version there</source>
        <translation>Свой вариант для каждой позиции листа; щёлкните позицию на странице, чтобы поставить туда выбранный вариант</translation>
    </message>
    <message>
        <source>All the same</source>
        <translation>Всё одинаково</translation>
    </message>
    <message>
        <source>This version at every position</source>
        <translation>Этот вариант на каждой позиции</translation>
    </message>
    <message>
        <source>In turn</source>
        <translation>По очереди</translation>
    </message>
    <message>
        <source>The label&apos;s versions one after another</source>
        <translation>Варианты этикетки один за другим</translation>
    </message>
    <message>
        <source>Each</source>
        <translation>Каждый</translation>
    </message>
    <message>
        <source>Each version as many times as set, in order</source>
        <translation>Каждый вариант столько раз, сколько задано, по порядку</translation>
    </message>
    <message>
        <source>After</source>
        <translation>После</translation>
    </message>
    <message>
        <source>This version at every position after the one set</source>
        <translation>Этот вариант на каждой позиции после заданной</translation>
    </message>
    <message>
        <source>position </source>
        <translation>позиция </translation>
    </message>
    <message>
        <source>What a click on a position of the page puts there</source>
        <translation>Что щелчок по позиции на странице ставит туда</translation>
    </message>
    <message>
        <source>The version printed on the back of the chosen version</source>
        <translation>Вариант, печатаемый на обороте выбранного варианта</translation>
    </message>
    <message>
        <source>for every front</source>
        <translation>для всех лицевых</translation>
    </message>
    <message>
        <source>Fronts only</source>
        <translation>Только лицевые стороны</translation>
    </message>
    <message>
        <source>Duplex, long edge</source>
        <translation>Двусторонняя, по длинному краю</translation>
    </message>
    <message>
        <source>Duplex, short edge</source>
        <translation>Двусторонняя, по короткому краю</translation>
    </message>
    <message>
        <source>Turn the stack, long edge</source>
        <translation>Перевернуть стопку, по длинному краю</translation>
    </message>
    <message>
        <source>Turn the stack, short edge</source>
        <translation>Перевернуть стопку, по короткому краю</translation>
    </message>
    <message>
        <source>Presets:</source>
        <translation>Заготовки:</translation>
    </message>
    <message>
        <source>Click puts:</source>
        <translation>Щелчок ставит:</translation>
    </message>
    <message>
        <source>Back:</source>
        <translation>Оборот:</translation>
    </message>
    <message>
        <source>Backs:</source>
        <translation>Обороты:</translation>
    </message>
    <message>
        <source>One label per record</source>
        <translation>Одна этикетка на запись</translation>
    </message>
    <message>
        <source>the last</source>
        <translation>последней</translation>
    </message>
    <message>
        <source>Collated (A B C A B C)</source>
        <translation>Подбор по копиям (A B C A B C)</translation>
    </message>
    <message>
        <source>to</source>
        <translation>по</translation>
    </message>
    <message>
        <source>Records:</source>
        <translation>Записи с:</translation>
    </message>
    <message>
        <source>Copies of each:</source>
        <translation>Копий каждой:</translation>
    </message>
    <message>
        <source>Copies from:</source>
        <translation>Число копий из:</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Слияние</translation>
    </message>
    <message>
        <source>(none: a used position)</source>
        <translation>(ничего: занятая позиция)</translation>
    </message>
    <message>
        <source>The plan prints nothing.</source>
        <translation>По плану ничего не печатается.</translation>
    </message>
    <message>
        <source>A sheet prints %1.</source>
        <translation>На листе печатается: %1.</translation>
    </message>
    <message>
        <source>(the number above)</source>
        <translation>(число выше)</translation>
    </message>
    <message>
        <source>Records of %1, from the start position on the first sheet.</source>
        <translation>Записи из %1, начиная с начальной позиции на первом листе.</translation>
    </message>
    <message>
        <source>Printing…</source>
        <translation>Печать…</translation>
    </message>
    <message>
        <source>Sheet %1, %2 labels…</source>
        <translation>Лист %1, этикеток: %2…</translation>
    </message>
    <message>
        <source>Cancelled; nothing was sent.</source>
        <translation>Отменено; ничего не отправлено.</translation>
    </message>
    <message>
        <source>When the fronts are printed, turn the stack over around its long edge and put it back into the printer as it came out. Then print the backs.</source>
        <translation>Когда лицевые стороны напечатаются, переверните стопку через длинный край и вложите её в принтер так, как она вышла. Затем напечатайте обороты.</translation>
    </message>
    <message>
        <source>When the fronts are printed, turn the stack over around its short edge and put it back into the printer as it came out. Then print the backs.</source>
        <translation>Когда лицевые стороны напечатаются, переверните стопку через короткий край и вложите её в принтер так, как она вышла. Затем напечатайте обороты.</translation>
    </message>
    <message>
        <source>%1 (backs)</source>
        <translation>%1 (обороты)</translation>
    </message>
    <message>
        <source>Cancelled; the backs were not sent.</source>
        <translation>Отменено; обороты не отправлены.</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Файлы PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Zarvello test page</source>
        <translation>Пробная страница Zarvello</translation>
    </message>
    <message>
        <source>X (mm)</source>
        <translation>X (мм)</translation>
    </message>
    <message>
        <source>Y (mm)</source>
        <translation>Y (мм)</translation>
    </message>
    <message>
        <source>%1 positions on %2 x %3 mm paper, measured from the corner of the part the printer prints on. Drag a label or type its place.</source>
        <translation>Позиций: %1 на бумаге %2 x %3 мм, отсчёт от угла области, на которой печатает принтер. Перетащите этикетку или введите её положение.</translation>
    </message>
    <message>
        <source>the file is not text (it holds a NUL byte)</source>
        <translation>файл не текстовый (в нём есть байт NUL)</translation>
    </message>
    <message>
        <source>Line %1: %2.</source>
        <translation>Строка %1: %2.</translation>
    </message>
    <message>
        <source>a quoted field is not closed</source>
        <translation>поле в кавычках не закрыто</translation>
    </message>
    <message>
        <source>a row has more than %1 fields</source>
        <translation>в строке больше %1 полей</translation>
    </message>
    <message>
        <source>a field is longer than %1 characters</source>
        <translation>поле длиннее %1 символов</translation>
    </message>
    <message>
        <source>the file holds no line of column names</source>
        <translation>в файле нет строки с именами столбцов</translation>
    </message>
    <message>
        <source>1 row had more fields than there are columns and was left out (line %1).</source>
        <translation>1 строка содержала больше полей, чем столбцов, и была пропущена (строка %1).</translation>
    </message>
    <message>
        <source>%1 rows had more fields than there are columns and were left out (the first on line %2).</source>
        <translation>Строк, в которых полей больше, чем столбцов: %1; они пропущены (первая — строка %2).</translation>
    </message>
    <message>
        <source>1 empty line was skipped.</source>
        <translation>1 пустая строка пропущена.</translation>
    </message>
    <message>
        <source>%1 empty lines were skipped.</source>
        <translation>Пропущено пустых строк: %1.</translation>
    </message>
    <message>
        <source>The data file %1 cannot be opened: %2.</source>
        <translation>Не удаётся открыть файл данных %1: %2.</translation>
    </message>
    <message>
        <source>Cannot read the data file &quot;%1&quot;: %2.</source>
        <translation>Не удаётся прочитать файл данных «%1»: %2.</translation>
    </message>
    <message>
        <source>The data file &quot;%1&quot; cannot be read. %2</source>
        <translation>Файл данных «%1» не читается. %2</translation>
    </message>
    <message>
        <source>The data has no column &quot;%1&quot; to take the copies from.</source>
        <translation>В данных нет столбца «%1», из которого брать число копий.</translation>
    </message>
    <message>
        <source>%1 of the copy counts in &quot;%2&quot; were no whole numbers from 0 to %3; those records printed once (the first is record %4).</source>
        <translation>Чисел копий в «%2», не являющихся целыми от 0 до %3: %1; эти записи напечатаны по одному разу (первая — запись %4).</translation>
    </message>
    <message>
        <source>comma</source>
        <translation>запятая</translation>
    </message>
    <message>
        <source>semicolon</source>
        <translation>точка с запятой</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>табуляция</translation>
    </message>
    <message>
        <source>colon</source>
        <translation>двоеточие</translation>
    </message>
    <message>
        <source>No data file</source>
        <translation>Нет файла данных</translation>
    </message>
    <message>
        <source>&amp;Browse…</source>
        <translation>&amp;Обзор…</translation>
    </message>
    <message>
        <source>&amp;Remove data source</source>
        <translation>&amp;Убрать источник данных</translation>
    </message>
    <message>
        <source>Detect</source>
        <translation>Определить</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Запятая</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Точка с запятой</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Табуляция</translation>
    </message>
    <message>
        <source>Colon</source>
        <translation>Двоеточие</translation>
    </message>
    <message>
        <source>First line holds the column &amp;names</source>
        <translation>Первая строка содержит &amp;имена столбцов</translation>
    </message>
    <message>
        <source>&amp;Separator:</source>
        <translation>&amp;Разделитель:</translation>
    </message>
    <message>
        <source>&amp;Encoding:</source>
        <translation>&amp;Кодировка:</translation>
    </message>
    <message>
        <source>&amp;Tick All</source>
        <translation>Отметить &amp;все</translation>
    </message>
    <message>
        <source>&amp;Untick All</source>
        <translation>&amp;Снять все отметки</translation>
    </message>
    <message>
        <source>&amp;Data file:</source>
        <translation>&amp;Файл данных:</translation>
    </message>
    <message>
        <source>Choose Data File</source>
        <translation>Выбор файла данных</translation>
    </message>
    <message>
        <source>Data files (*.csv *.tsv *.txt);;All files (*)</source>
        <translation>Файлы данных (*.csv *.tsv *.txt);;Все файлы (*)</translation>
    </message>
    <message>
        <source>The project takes no data. Choose a data file (CSV or TSV) to print one label for each of its records.</source>
        <translation>Проект не получает данных. Выберите файл данных (CSV или TSV), чтобы напечатать по этикетке на каждую его запись.</translation>
    </message>
    <message>
        <source>This file cannot be read as data. %1</source>
        <translation>Этот файл не читается как данные. %1</translation>
    </message>
    <message>
        <source>Reading stopped. %1 Only the 1 record before it can be used. Fields: %2.</source>
        <translation>Чтение остановлено. %1 Использовать можно только 1 запись до этого места. Поля: %2.</translation>
    </message>
    <message>
        <source>Reading stopped. %1 Only the %2 records before it can be used. Fields: %3.</source>
        <translation>Чтение остановлено. %1 Использовать можно только записи до этого места (%2). Поля: %3.</translation>
    </message>
    <message>
        <source>1 record, separated by %1. Fields: %2.</source>
        <translation>1 запись, разделитель — %1. Поля: %2.</translation>
    </message>
    <message>
        <source>%1 records, separated by %2. Fields: %3.</source>
        <translation>Записей: %1, разделитель — %2. Поля: %3.</translation>
    </message>
    <message>
        <source>The first %1 records (more as you scroll), separated by %2. Fields: %3.</source>
        <translation>Первые записи: %1 (остальные — при прокрутке), разделитель — %2. Поля: %3.</translation>
    </message>
    <message>
        <source>The data file of this project&apos;s merge, %1, is missing. The labels show their fields until it is back or another file is chosen (Project &gt; Merge…).</source>
        <translation>Файл данных для слияния этого проекта, %1, отсутствует. Этикетки показывают свои поля, пока он не вернётся или не будет выбран другой файл (Проект &gt; Слияние…).</translation>
    </message>
    <message>
        <source>The data file of this project&apos;s merge, %1, cannot be read.</source>
        <translation>Файл данных для слияния этого проекта, %1, не читается.</translation>
    </message>
    <message>
        <source>First record</source>
        <translation>Первая запись</translation>
    </message>
    <message>
        <source>Previous record</source>
        <translation>Предыдущая запись</translation>
    </message>
    <message>
        <source>Next record</source>
        <translation>Следующая запись</translation>
    </message>
    <message>
        <source>Last record</source>
        <translation>Последняя запись</translation>
    </message>
    <message>
        <source>Record %1 of %2</source>
        <translation>Запись %1 из %2</translation>
    </message>
    <message>
        <source>Show fields</source>
        <translation>Показать поля</translation>
    </message>
    <message>
        <source>Show the fields as typed instead of the record&apos;s values</source>
        <translation>Показывать поля так, как они набраны, вместо значений записи</translation>
    </message>
    <message>
        <source>Data cannot be read</source>
        <translation>Данные не читаются</translation>
    </message>
    <message>
        <source>No records</source>
        <translation>Нет записей</translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation>Запись %1</translation>
    </message>
    <message>
        <source>No column for %1 in the data: left empty.</source>
        <translation>В данных нет столбца для %1: оставлено пустым.</translation>
    </message>
    <message>
        <source>roll</source>
        <translation>рулон</translation>
    </message>
    <message>
        <source>CD/DVD</source>
        <comment>kind of label stock</comment>
        <translation>CD/DVD</translation>
    </message>
    <message>
        <source>Business cards</source>
        <comment>kind of label stock</comment>
        <translation>Визитки</translation>
    </message>
    <message>
        <source>Name badges</source>
        <comment>kind of label stock</comment>
        <translation>Бейджи</translation>
    </message>
    <message>
        <source>Address and shipping</source>
        <comment>kind of label stock</comment>
        <translation>Адресные и почтовые</translation>
    </message>
    <message>
        <source>Round</source>
        <comment>kind of label stock</comment>
        <translation>Круглые</translation>
    </message>
    <message>
        <source>Oval</source>
        <comment>kind of label stock</comment>
        <translation>Овальные</translation>
    </message>
    <message>
        <source>Square</source>
        <comment>kind of label stock</comment>
        <translation>Квадратные</translation>
    </message>
    <message>
        <source>Photo</source>
        <comment>kind of label stock</comment>
        <translation>Фото</translation>
    </message>
    <message>
        <source>Filing</source>
        <comment>kind of label stock</comment>
        <translation>Для папок и архивов</translation>
    </message>
    <message>
        <source>Cards</source>
        <comment>kind of label stock</comment>
        <translation>Карточки</translation>
    </message>
    <message>
        <source>Other media</source>
        <comment>kind of label stock</comment>
        <translation>Другие носители</translation>
    </message>
    <message>
        <source>Rectangular</source>
        <comment>kind of label stock</comment>
        <translation>Прямоугольные</translation>
    </message>
    <message>
        <source>Other</source>
        <comment>kind of label stock</comment>
        <translation>Другие</translation>
    </message>
    <message>
        <source>roll %1 mm wide</source>
        <translation>рулон шириной %1 мм</translation>
    </message>
    <message>
        <source>%1 × %2 mm</source>
        <translation>%1 × %2 мм</translation>
    </message>
    <message>
        <source>%1 across</source>
        <translation>%1 в ряд</translation>
    </message>
    <message>
        <source>1 per sheet</source>
        <translation>1 на листе</translation>
    </message>
    <message>
        <source>%1 per sheet</source>
        <translation>%1 на листе</translation>
    </message>
    <message>
        <source>Describe a sheet of labels the catalogue does not know; it is kept in %1</source>
        <translation>Описать лист этикеток, которого нет в каталоге; он хранится в %1</translation>
    </message>
    <message>
        <source>. Only Zarvello&apos;s own stock is listed: the label-template database (the package glabels-data) adds about 1,750 sheets of label makers.</source>
        <translation>. Показаны только листы самого Zarvello: база шаблонов этикеток (пакет glabels-data) добавляет около 1 750 листов от производителей этикеток.</translation>
    </message>
    <message>
        <source>down</source>
        <translation>вниз</translation>
    </message>
    <message>
        <source>Hue:</source>
        <translation>Тон:</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>Насыщенность:</translation>
    </message>
    <message>
        <source>Lightness:</source>
        <translation>Светлота:</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Яркость:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Контраст:</translation>
    </message>
    <message>
        <source>Gamma:</source>
        <translation>Гамма:</translation>
    </message>
    <message>
        <source>Dimension:</source>
        <translation>Размер:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Уровень:</translation>
    </message>
    <message>
        <source>Sharpness:</source>
        <translation>Резкость:</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Исходный</translation>
    </message>
    <message>
        <source>Hue-Saturation</source>
        <translation>Тон и насыщенность</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Тон</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Негатив</translation>
    </message>
    <message>
        <source>Brightness Contrast</source>
        <translation>Яркость и контраст</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Яркость</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Гамма</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Сглаживание</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Размытие</translation>
    </message>
    <message>
        <source>Swirl</source>
        <translation>Водоворот</translation>
    </message>
    <message>
        <source>Water</source>
        <translation>Вода</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Шум</translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation>Тиснение</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Оттенки серого</translation>
    </message>
    <message>
        <source>Sharpen</source>
        <translation>Резкость</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <translation>Резкость</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Отражение</translation>
    </message>
    <message>
        <source>Original...</source>
        <translation>Исходный…</translation>
    </message>
    <message>
        <source>&amp;Original...</source>
        <translation>&amp;Исходный…</translation>
    </message>
    <message>
        <source>Hue-Saturation...</source>
        <translation>Тон и насыщенность…</translation>
    </message>
    <message>
        <source>&amp;Hue-Saturation...</source>
        <translation>&amp;Тон и насыщенность…</translation>
    </message>
    <message>
        <source>Invert...</source>
        <translation>Негатив…</translation>
    </message>
    <message>
        <source>&amp;Invert...</source>
        <translation>&amp;Негатив…</translation>
    </message>
    <message>
        <source>Brightness Contrast...</source>
        <translation>Яркость и контраст…</translation>
    </message>
    <message>
        <source>&amp;Brightness Contrast...</source>
        <translation>&amp;Яркость и контраст…</translation>
    </message>
    <message>
        <source>Gamma...</source>
        <translation>Гамма…</translation>
    </message>
    <message>
        <source>&amp;Gamma...</source>
        <translation>&amp;Гамма…</translation>
    </message>
    <message>
        <source>Smooth...</source>
        <translation>Сглаживание…</translation>
    </message>
    <message>
        <source>&amp;Smooth...</source>
        <translation>&amp;Сглаживание…</translation>
    </message>
    <message>
        <source>Blur...</source>
        <translation>Размытие…</translation>
    </message>
    <message>
        <source>B&amp;lur...</source>
        <translation>&amp;Размытие…</translation>
    </message>
    <message>
        <source>Swirl...</source>
        <translation>Водоворот…</translation>
    </message>
    <message>
        <source>S&amp;wirl...</source>
        <translation>&amp;Водоворот…</translation>
    </message>
    <message>
        <source>Water...</source>
        <translation>Вода…</translation>
    </message>
    <message>
        <source>Wa&amp;ter...</source>
        <translation>Во&amp;да…</translation>
    </message>
    <message>
        <source>Noise...</source>
        <translation>Шум…</translation>
    </message>
    <message>
        <source>&amp;Noise...</source>
        <translation>&amp;Шум…</translation>
    </message>
    <message>
        <source>Emboss...</source>
        <translation>Тиснение…</translation>
    </message>
    <message>
        <source>&amp;Emboss...</source>
        <translation>Ти&amp;снение…</translation>
    </message>
    <message>
        <source>Grayscale...</source>
        <translation>Оттенки серого…</translation>
    </message>
    <message>
        <source>G&amp;rayscale...</source>
        <translation>&amp;Оттенки серого…</translation>
    </message>
    <message>
        <source>Sharpen...</source>
        <translation>Резкость…</translation>
    </message>
    <message>
        <source>Sh&amp;arpen...</source>
        <translation>Р&amp;езкость…</translation>
    </message>
    <message>
        <source>Reverse...</source>
        <translation>Отражение…</translation>
    </message>
    <message>
        <source>Re&amp;verse...</source>
        <translation>Отра&amp;жение…</translation>
    </message>
    <message>
        <source>Underlay...</source>
        <translation>Подложка…</translation>
    </message>
    <message>
        <source>&amp;Underlay...</source>
        <translation>П&amp;одложка…</translation>
    </message>
    <message>
        <source>Wizard - New Project</source>
        <translation>Мастер — новый проект</translation>
    </message>
    <message>
        <source>Discs</source>
        <translation>Диски</translation>
    </message>
    <message>
        <source>Stickers</source>
        <translation>Наклейки</translation>
    </message>
    <message>
        <source>CD label</source>
        <translation>Этикетка CD</translation>
    </message>
    <message>
        <source>DVD label</source>
        <translation>Этикетка DVD</translation>
    </message>
    <message>
        <source>Business card</source>
        <translation>Визитная карточка</translation>
    </message>
    <message>
        <source>Address label</source>
        <translation>Адресная этикетка</translation>
    </message>
    <message>
        <source>Address list</source>
        <translation>Адреса из списка</translation>
    </message>
    <message>
        <source>Shipping label</source>
        <translation>Транспортная этикетка</translation>
    </message>
    <message>
        <source>Team cards</source>
        <translation>Визитки команды</translation>
    </message>
    <message>
        <source>Round sticker</source>
        <translation>Круглая наклейка</translation>
    </message>
    <message>
        <source>Product sticker</source>
        <translation>Наклейка на товар</translation>
    </message>
    <message>
        <source>Ocean</source>
        <translation>Океан</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>Закат</translation>
    </message>
    <message>
        <source>Vinyl</source>
        <translation>Винил</translation>
    </message>
    <message>
        <source>Meadow</source>
        <translation>Луг</translation>
    </message>
    <message>
        <source>Stripes</source>
        <translation>Полосы</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Шаблоны</translation>
    </message>
    <message>
        <source>Changed objects that held data this version of Zarvello cannot read: %1. That data was not saved with them.</source>
        <translation>Изменённые объекты с данными, которые эта версия Zarvello не может прочитать: %1. Эти данные не сохранены вместе с ними.</translation>
    </message>
    <message>
        <source>%1: %2; the barcode opens as its stored picture, and its settings are saved with it as long as it is not changed</source>
        <translation>%1: %2; штрихкод открыт как сохранённое изображение, а его настройки сохраняются вместе с ним, пока он не изменён</translation>
    </message>
</context>
</TS>
