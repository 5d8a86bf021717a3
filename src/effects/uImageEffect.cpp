/*
 * The effect dialog, its preview worker, its two preview boxes and the Effects menu actions. Each
 * slider move or effect change goes through Refresh. Refresh copies slider values into the
 * read-only number boxes, builds the settings from those boxes and hands them to TEffectPreviewer.
 * The previewer's thread computes the effect on its own copy of the picture and queues the result
 * back to the GUI thread, where PreviewReady shows it in the right-hand box and keeps it as the
 * result. OK first waits in FinalImage until the newest request has been delivered, so the image
 * taken away matches the values on screen; ExecuteImageEffect wraps this for a picture object.
 */
#include "effects/uImageEffect.h"

#include "effects/ImageFilters.h"
#include "objects/ImageEffectCmd.h"
#include "objects/oDrawImage.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

// Builds both box-sized views once per picture, so painting never scales. Natural is the picture's
// top-left Box-sized part, and is smaller when the picture is. A 100 x 80 picture in a 225 x 169
// box gives a 100 x 80 Natural and a 225 x 169 Stretched, without keeping the aspect ratio. A null
// Image gives three null pictures, which the box paints as its message or its background.
TPreviewPictures TPreviewPictures::Make(const QImage& Image, QSize Box) {
    TPreviewPictures p;
    p.Image = Image;
    if (Image.isNull())
        return p;
    p.Natural = Image.copy(QRect(QPoint(0, 0), Box).intersected(Image.rect()))
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    p.Stretched = Image.scaled(Box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return p;
}

// ---- Worker --------------------------------------------------------------------------------------

TEffectPreviewer::TEffectPreviewer(QImage Source, QSize Box, QObject* Parent)
    : QObject(Parent), source_(std::move(Source)), box_(Box), thread_([this] { Run(); }) {}

// The flag is set under the mutex so the worker cannot miss it between testing its wait predicate
// and sleeping. A request still pending is dropped, since the worker tests stop_ before taking
// one.
TEffectPreviewer::~TEffectPreviewer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

// Runs on the GUI thread. A request made while the worker is computing overwrites the one waiting,
// so the worker takes only the newest when it comes back. The serial travels with the settings so
// the result can be matched to its request.
quint64 TEffectPreviewer::Request(int Effect, const TEffectSettings& Settings) {
    {
        std::lock_guard lock(mutex_);
        effect_ = Effect;
        settings_ = Settings;
        pendingSerial_ = ++requested_;
        pending_ = true;
    }
    wake_.notify_one();
    // requested_ is written only on this thread, so reading it after the lock is released still
    // gives this request's serial.
    return requested_;
}

// The worker's loop: sleep until a request or stop, copy the request out under the lock, then
// filter without holding the lock so Request never waits for a filter.
void TEffectPreviewer::Run() {
    for (;;) {
        int effect;
        TEffectSettings settings;
        quint64 serial;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || pending_; });
            if (stop_)
                return;
            effect = effect_;
            settings = settings_;
            serial = pendingSerial_;
            // Cleared while still locked: a Request arriving during the computation sets it again,
            // and the next pass takes that newer one.
            pending_ = false;
        }
        TPreviewPictures result = TPreviewPictures::Make(ComputeImageEffect(source_, effect, settings), box_);
        // Even a superseded result is shown: it is nearer the slider than the one on screen, and a
        // slider dragged without pause would otherwise show nothing until it stops.
        QMetaObject::invokeMethod(
            this,
            [this, serial, result = std::move(result)] {
                // The functor runs as a queued call on the previewer's own thread, the GUI thread.
                // delivered_ is raised there before Ready, so handlers and WaitForLatest already
                // see the new count; max keeps the count from going down.
                delivered_ = std::max(delivered_, serial);
                emit Ready(serial, result);
            },
            Qt::QueuedConnection);
    }
}

// Returns true at once when caught up. Otherwise it runs a nested event loop so queued results
// keep arriving. The loop quits when a delivery catches up with requested_ or when the timer
// fires, and the return value tells which. Both connections use the loop as context, so they end
// with it.
bool TEffectPreviewer::WaitForLatest(int TimeoutMs) {
    if (delivered_ >= requested_)
        return true;
    QEventLoop loop;
    connect(this, &TEffectPreviewer::Ready, &loop, [&] {
        if (delivered_ >= requested_)
            loop.quit();
    });
    QTimer::singleShot(TimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return delivered_ >= requested_;
}

// ---- Preview box ---------------------------------------------------------------------------------

TEffectPreviewBox::TEffectPreviewBox(QWidget* Parent) : QWidget(Parent) {
    // Must match the box handed to TPreviewPictures::Make, since the pictures are drawn unscaled
    // from the corner.
    setFixedSize(225, 169);
    // With this attribute Qt does not clear the widget first, so paintEvent has to cover every
    // pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TEffectPreviewBox::SetImage(const TPreviewPictures& Pictures) {
    pictures_ = Pictures;
    update();
}

void TEffectPreviewBox::SetStretch(bool Stretch) {
    stretch_ = Stretch;
    update();
}

void TEffectPreviewBox::SetMessage(const QString& Text) {
    message_ = Text;
    update();
}

void TEffectPreviewBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect box = rect();
    const QImage& shown = stretch_ ? pictures_.Stretched : pictures_.Natural;
    // Background is filled only where the picture leaves part of the box uncovered, such as a 100
    // x 80 Natural picture; a full-size picture hides it anyway.
    if (shown.width() < box.width() || shown.height() < box.height())
        p.fillRect(box, palette().window());
    // The message shows only while there is no picture, so a preview already on screen stays in
    // view rather than the text.
    if (!shown.isNull()) {
        p.drawImage(QPoint(0, 0), shown);
    } else if (!message_.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(box.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, message_);
    }
    // The border is drawn last so the picture never covers it.
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(box.adjusted(0, 0, -1, -1));
}

// ---- Dialog --------------------------------------------------------------------------------------

TfmImageEffect::TfmImageEffect(const QImage& Source, int Effect, QWidget* Parent)
    : QDialog(Parent), source_(Source) {
    setObjectName(QStringLiteral("fmImageEffect"));
    setWindowTitle(QCoreApplication::translate("Zarvello", "Image Effects"));
    // Although the previewer is a child of the dialog, the destructor deletes it first. Its box
    // must equal the preview boxes' fixed size.
    previewer_ = new TEffectPreviewer(source_, QSize(225, 169), this);
    connect(previewer_, &TEffectPreviewer::Ready, this, &TfmImageEffect::PreviewReady);

    cmbEffects_ = new QComboBox(this);
    cmbEffects_->setObjectName(QStringLiteral("cmbEffects"));
    for (int i = 0; i < ImageEffectCount; ++i)
        cmbEffects_->addItem(QCoreApplication::translate("Zarvello", EffectPage(i).Item));

    pcEffect_ = new QTabWidget(this);
    pcEffect_->setObjectName(QStringLiteral("pcEffect"));
    pcEffect_->setDocumentMode(true); // flat tabs
    pcEffect_->setUsesScrollButtons(true);
    BuildPages();

    pbImage1_ = new TEffectPreviewBox(this);
    pbImage1_->setObjectName(QStringLiteral("pbImage1"));
    // The left box shows the untouched source; the right box stays empty until the first Ready.
    pbImage1_->SetImage(TPreviewPictures::Make(source_, pbImage1_->size()));
    pbImage2_ = new TEffectPreviewBox(this);
    pbImage2_->setObjectName(QStringLiteral("pbImage2"));

    sbSize1_ = new QToolButton(this);
    sbSize1_->setObjectName(QStringLiteral("sbSize1"));
    sbSize1_->setText(QStringLiteral("1:1"));
    sbSize1_->setToolTip(QCoreApplication::translate("Zarvello", "Natural size"));
    sbSize2_ = new QToolButton(this);
    sbSize2_->setObjectName(QStringLiteral("sbSize2"));
    sbSize2_->setText(QCoreApplication::translate("Zarvello", "Fit"));
    sbSize2_->setToolTip(QCoreApplication::translate("Zarvello", "Stretch to the box"));
    // The group is exclusive, so sbSize2's toggled signal alone covers both states: unchecked
    // means sbSize1 is checked and the boxes show natural size.
    auto* sizes = new QButtonGroup(this);
    for (QToolButton* b : {sbSize1_, sbSize2_}) {
        b->setCheckable(true);
        b->setAutoRaise(true);
        sizes->addButton(b);
    }
    sbSize1_->setChecked(true);
    connect(sbSize2_, &QToolButton::toggled, this, [this](bool On) {
        pbImage1_->SetStretch(On);
        pbImage2_->SetStretch(On);
    });

    lblNotice_ = new QLabel(this);
    lblNotice_->setObjectName(QStringLiteral("lblNotice"));
    lblNotice_->setWordWrap(true);

    auto* btnOk = new QPushButton(QCoreApplication::translate("Zarvello", "OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    auto* btnCancel = new QPushButton(QCoreApplication::translate("Zarvello", "Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(cmbEffects_);
    left->addWidget(pcEffect_, 1);
    auto* boxes = new QGridLayout;
    boxes->addWidget(pbImage1_, 0, 0);
    boxes->addWidget(pbImage2_, 0, 1);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(sbSize1_);
    sizeRow->addWidget(sbSize2_);
    sizeRow->addWidget(lblNotice_, 1);
    boxes->addLayout(sizeRow, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* right = new QVBoxLayout;
    right->addLayout(boxes);
    right->addStretch(1);
    right->addLayout(buttons);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 0);
    top->addLayout(right, 1);
    // Taken after the layout is complete, so the dialog keeps the size its contents ask for.
    setFixedSize(sizeHint());

    connect(cmbEffects_, &QComboBox::currentIndexChanged, this, &TfmImageEffect::EffectChanged);
    // This syncs tab to combo only. The combo's change then reaches EffectChanged, which moves the
    // tabs with their signals blocked, so the two never feed each other in a loop.
    connect(pcEffect_, &QTabWidget::currentChanged, this, [this](int Index) {
        if (cmbEffects_->currentIndex() != Index)
            cmbEffects_->setCurrentIndex(Index);
    });
    // An out-of-range Effect is clamped, e.g. -3 to 0. Signals are blocked while the start index
    // is set and EffectChanged is then called directly, so Refresh runs exactly once for the start
    // effect whether or not the index changed.
    const int start = std::clamp(Effect, 0, ImageEffectCount - 1);
    cmbEffects_->blockSignals(true);
    cmbEffects_->setCurrentIndex(start);
    cmbEffects_->blockSignals(false);
    EffectChanged(start);
}

TfmImageEffect::~TfmImageEffect() {
    delete previewer_; // joins the worker before the pictures go
    previewer_ = nullptr;
    // Called after the join, when this dialog's worker is no longer filtering.
    ReleaseImageFilterMemory();
}

void TfmImageEffect::BuildPages() {
    for (int i = 0; i < ImageEffectCount; ++i) {
        const TEffectPage& page = EffectPage(i);
        auto* w = new QWidget(pcEffect_);
        auto* grid = new QGridLayout(w);
        // firstSlider_ gets each page's first index in sliders_, plus a final end index, so page i
        // owns [firstSlider_[i], firstSlider_[i + 1]). Pages of 2, 0 and 3 sliders give 0, 2, 2,
        // 5.
        firstSlider_.push_back(int(sliders_.size()));
        for (int s = 0; s < page.SliderCount; ++s) {
            const TEffectSlider& d = page.Sliders[s];
            auto* caption = new QLabel(QCoreApplication::translate("Zarvello", d.Caption), w);
            auto* slider = new QSlider(Qt::Horizontal, w);
            slider->setObjectName(QString::fromLatin1(d.SliderName));
            slider->setRange(d.Min, d.Max);
            slider->setSingleStep(d.Step);
            // The page step is a tenth of the range but at least one step: a range of 0 to 200
            // with step 1 gives 20.
            slider->setPageStep(std::max(d.Step, (d.Max - d.Min) / 10));
            // Each slider starts at the default TEffectSettings value of the field it drives, read
            // through the member pointer.
            slider->setValue(TEffectSettings{}.*d.Field);
            slider->setMinimumWidth(150);
            auto* box = new QSpinBox(w);
            box->setObjectName(QString::fromLatin1(d.EditName));
            box->setRange(d.Min, d.Max);
            box->setReadOnly(true);
            box->setButtonSymbols(QAbstractSpinBox::NoButtons);
            box->setFixedWidth(48);
            box->setValue(slider->value());
            // The caption sits on row 2s across both columns, with the slider and number box on
            // row 2s + 1; the stretch row after the last pair keeps them at the top.
            grid->addWidget(caption, 2 * s, 0, 1, 2);
            grid->addWidget(slider, 2 * s + 1, 0);
            grid->addWidget(box, 2 * s + 1, 1);
            sliders_.emplace_back(slider, box);
            connect(slider, &QSlider::valueChanged, this, &TfmImageEffect::SliderMoved);
        }
        grid->setRowStretch(2 * page.SliderCount, 1);
        pcEffect_->addTab(w, QCoreApplication::translate("Zarvello", page.Caption));
    }
    firstSlider_.push_back(int(sliders_.size()));
}

int TfmImageEffect::Effect() const {
    return cmbEffects_->currentIndex();
}

void TfmImageEffect::SetEffect(int Effect) {
    cmbEffects_->setCurrentIndex(std::clamp(Effect, 0, ImageEffectCount - 1));
}

TEffectSettings TfmImageEffect::Settings() const {
    TEffectSettings s;
    // k walks sliders_ in the same page and slider order BuildPages filled it in, so it stays in
    // step with page i's slider j.
    int k = 0;
    for (int i = 0; i < ImageEffectCount; ++i) {
        const TEffectPage& page = EffectPage(i);
        for (int j = 0; j < page.SliderCount; ++j, ++k)
            // The number boxes are what the effects read, the gamma among them.
            s.*page.Sliders[j].Field = sliders_[std::size_t(k)].second->value();
    }
    return s;
}

void TfmImageEffect::EffectChanged(int Effect) {
    if (pcEffect_->currentIndex() != Effect) {
        pcEffect_->blockSignals(true);
        pcEffect_->setCurrentIndex(Effect);
        pcEffect_->blockSignals(false);
    }
    Refresh();
}

void TfmImageEffect::SliderMoved() {
    // sender() is the slider that moved. On a direct call it is null and matches no slider, so
    // nothing happens.
    auto* slider = qobject_cast<QSlider*>(sender());
    const int effect = Effect();
    // Only the shown page's sliders move the preview; the others are set by code alone.
    for (int k = firstSlider_[std::size_t(effect)]; k < firstSlider_[std::size_t(effect) + 1]; ++k)
        if (sliders_[std::size_t(k)].first == slider) {
            Refresh();
            return;
        }
    // A slider of a page not shown only updates its own number box, so Settings picks up the value
    // without starting a new preview.
    for (auto& [s, box] : sliders_)
        if (s == slider)
            box->setValue(s->value());
}

void TfmImageEffect::Refresh() {
    const int effect = Effect();
    // Brings every number box of the shown page in line with its slider before Settings reads the
    // boxes.
    for (int k = firstSlider_[std::size_t(effect)]; k < firstSlider_[std::size_t(effect) + 1]; ++k)
        sliders_[std::size_t(k)].second->setValue(sliders_[std::size_t(k)].first->value());
    const TEffectSettings s = Settings();
    // A non-empty reason goes to the notice label and puts "No preview" into the right box. The
    // request still goes to the worker, and its result is shown as usual.
    const QString reason = ImageEffectNoResultReason(effect, s);
    lblNotice_->setText(reason);
    pbImage2_->SetMessage(reason.isEmpty() ? QString()
                                           : QCoreApplication::translate("Zarvello", "No preview"));
    previewer_->Request(effect, s);
}

void TfmImageEffect::PreviewReady(quint64 Serial, const TPreviewPictures& Result) {
    // Results older than the one shown are dropped, so a late one can never replace a newer
    // picture. The Image kept in result_ may be null.
    if (Serial < shownSerial_)
        return;
    shownSerial_ = Serial;
    result_ = Result.Image;
    pbImage2_->SetImage(Result);
}

bool TfmImageEffect::PreviewPending() const {
    // Both counters belong to the GUI thread, so no lock is needed.
    return previewer_->LastDelivered() < previewer_->LastRequested();
}

bool TfmImageEffect::WaitForPreview(int TimeoutMs) {
    return previewer_->WaitForLatest(TimeoutMs);
}

QImage TfmImageEffect::FinalImage() {
    if (PreviewPending()) {
        // Range 0 to 0 makes a busy indicator, and a null cancel text leaves out the cancel
        // button. After setValue(0) the dialog appears only once the wait has lasted 400 ms.
        // WaitForLatest's nested loop keeps it painting, and INT_MAX sets no practical timeout.
        QProgressDialog progress(
            QCoreApplication::translate("Zarvello", "Applying the effect to the picture..."), QString(), 0, 0,
            this);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(400);
        progress.setValue(0);
        previewer_->WaitForLatest(INT_MAX);
    }
    return result_;
}

void TfmImageEffect::accept() {
    // Waiting here keeps result_ up to date while the dialog is still shown; the FinalImage call
    // after exec then returns at once.
    FinalImage();
    QDialog::accept();
}

bool ExecuteImageEffect(QWidget* Parent, TDrawImage& Picture, int Effect, TUndoMngr& Undo) {
    // A picture without a bitmap, or with an empty one, opens no dialog.
    if (!Picture.Image || Picture.Image->isNull())
        return false;
    TfmImageEffect dialog(*Picture.Image, Effect, Parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog is still alive here, so FinalImage can read its result after exec returns.
    return ApplyImageEffect(Picture, dialog.FinalImage(), Undo);
}

// ---- Menu actions --------------------------------------------------------------------------------

// Four names were given before their effects changed; the captions and indices are what counts.
const std::array<TEffectAction, 15> EffectActions = {{
    {"actOriginal", QT_TRANSLATE_NOOP("Zarvello", "Original..."),
     QT_TRANSLATE_NOOP("Zarvello", "&Original..."), ieOriginal, true},
    {"actHueSaturation", QT_TRANSLATE_NOOP("Zarvello", "Hue-Saturation..."),
     QT_TRANSLATE_NOOP("Zarvello", "&Hue-Saturation..."), ieHueSaturation, true},
    {"actInvert", QT_TRANSLATE_NOOP("Zarvello", "Invert..."), QT_TRANSLATE_NOOP("Zarvello", "&Invert..."),
     ieInvert, true},
    {"actBrightnesContrast", QT_TRANSLATE_NOOP("Zarvello", "Brightness Contrast..."),
     QT_TRANSLATE_NOOP("Zarvello", "&Brightness Contrast..."), ieBrightnessContrast, true},
    {"actGamma", QT_TRANSLATE_NOOP("Zarvello", "Gamma..."), QT_TRANSLATE_NOOP("Zarvello", "&Gamma..."),
     ieGamma, true},
    {"actMosaic", QT_TRANSLATE_NOOP("Zarvello", "Smooth..."), QT_TRANSLATE_NOOP("Zarvello", "&Smooth..."),
     ieSmooth, true},
    {"actOilify", QT_TRANSLATE_NOOP("Zarvello", "Blur..."), QT_TRANSLATE_NOOP("Zarvello", "B&lur..."), ieBlur,
     true},
    {"actPosterize", QT_TRANSLATE_NOOP("Zarvello", "Swirl..."), QT_TRANSLATE_NOOP("Zarvello", "S&wirl..."),
     ieSwirl, true},
    {"actSolarize", QT_TRANSLATE_NOOP("Zarvello", "Water..."), QT_TRANSLATE_NOOP("Zarvello", "Wa&ter..."),
     ieWater, true},
    {"actNoise", QT_TRANSLATE_NOOP("Zarvello", "Noise..."), QT_TRANSLATE_NOOP("Zarvello", "&Noise..."),
     ieNoise, true},
    {"actEmboss", QT_TRANSLATE_NOOP("Zarvello", "Emboss..."), QT_TRANSLATE_NOOP("Zarvello", "&Emboss..."),
     ieEmboss, true},
    {"actGrayscale", QT_TRANSLATE_NOOP("Zarvello", "Grayscale..."),
     QT_TRANSLATE_NOOP("Zarvello", "G&rayscale..."), ieGrayscale, true},
    {"actSharpen", QT_TRANSLATE_NOOP("Zarvello", "Sharpen..."), QT_TRANSLATE_NOOP("Zarvello", "Sh&arpen..."),
     ieSharpen, true},
    {"actReverse", QT_TRANSLATE_NOOP("Zarvello", "Reverse..."), QT_TRANSLATE_NOOP("Zarvello", "Re&verse..."),
     ieReverse, true},
    {"actUnderlay", QT_TRANSLATE_NOOP("Zarvello", "Underlay..."),
     QT_TRANSLATE_NOOP("Zarvello", "&Underlay..."), ieReverse, false},
}};

QList<QAction*> CreateEffectActions(QObject* Parent, const std::function<void(int)>& OnEffect) {
    QList<QAction*> actions;
    for (const TEffectAction& a : EffectActions) {
        auto* action = new QAction(QCoreApplication::translate("Zarvello", a.MenuCaption), Parent);
        action->setObjectName(QString::fromLatin1(a.Name));
        action->setIconText(QCoreApplication::translate("Zarvello", a.Caption));
        action->setProperty("category", QStringLiteral("Effects"));
        // Hidden entries are still created, so the list keeps all fifteen in menu order.
        action->setVisible(a.Visible);
        const int effect = a.Effect;
        // OnEffect is copied into the lambda so it outlives the caller's reference. The action is
        // the context, so the connection ends with it. An empty function is checked for and does
        // nothing.
        QObject::connect(action, &QAction::triggered, action, [OnEffect, effect] {
            if (OnEffect)
                OnEffect(effect);
        });
        actions.append(action);
    }
    return actions;
}

bool EffectsEnabled(const TDrawObjects* Objects) {
    // A null list disables the effects.
    return Objects && Objects->AllSelectedAre<TDrawImage>();
}

void UpdateEffectActions(const QList<QAction*>& Actions, const TDrawObjects* Objects) {
    const bool on = EffectsEnabled(Objects);
    // Hidden actions keep their state; only visible ones follow the selection.
    for (QAction* a : Actions)
        if (a->isVisible())
            a->setEnabled(on);
}
