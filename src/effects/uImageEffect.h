// The image effect dialog: the picture and a live preview of one of the fourteen effects side by
// side, the effect's sliders, OK and Cancel. The preview is computed on a worker thread, so moving a
// slider never waits for a filter; a newer value supersedes the one being computed.
#pragma once

#include "effects/ImageEffect.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TDrawImage;
class TDrawObjects;
class TUndoMngr;

// A picture with what its 225 x 169 preview box shows of it, made where the picture was made: at
// natural size its top-left corner, stretched the whole picture scaled down; both premultiplied,
// so painting the box costs the box's pixels only, never the picture's.
struct TPreviewPictures {
    QImage Image;
    QImage Natural;
    QImage Stretched;

    static TPreviewPictures Make(const QImage& Image, QSize Box);
};

// Computes effect previews of one source picture on its own thread, one at a time, always the most
// recent request: requests made while one is being computed replace each other, so a fast slider
// costs one computation per finished preview, not one per move. Results arrive on the GUI thread
// through Ready.
class TEffectPreviewer : public QObject {
    Q_OBJECT
  public:
    TEffectPreviewer(QImage Source, QSize Box, QObject* Parent = nullptr);
    // Waits for the computation under way (no filter can be interrupted), then stops the thread.
    ~TEffectPreviewer() override;

    // Queues the preview; returns its serial number (they grow by one per request).
    quint64 Request(int Effect, const TEffectSettings& Settings);
    quint64 LastRequested() const { return requested_; }
    // Serial of the newest preview delivered through Ready.
    quint64 LastDelivered() const { return delivered_; }
    // Runs the event loop until the newest request has been delivered or TimeoutMs passes.
    bool WaitForLatest(int TimeoutMs);

  signals:
    void Ready(quint64 Serial, const TPreviewPictures& Result);

  private:
    void Run();

    QImage source_;
    QSize box_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool pending_ = false;
    int effect_ = 0;
    TEffectSettings settings_;
    quint64 pendingSerial_ = 0;
    quint64 requested_ = 0; // GUI thread only
    quint64 delivered_ = 0; // GUI thread only
    std::thread thread_;
};

// A 225 x 169 box that shows a picture at its natural size from the top-left corner, or stretched
// to the box.
class TEffectPreviewBox : public QWidget {
    Q_OBJECT
  public:
    explicit TEffectPreviewBox(QWidget* Parent = nullptr);
    void SetImage(const TPreviewPictures& Pictures);
    const QImage& Image() const { return pictures_.Image; }
    void SetStretch(bool Stretch);
    bool Stretch() const { return stretch_; }
    void SetMessage(const QString& Text);
    QSize sizeHint() const override { return {225, 169}; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    TPreviewPictures pictures_;
    QString message_;
    bool stretch_ = false;
};

class TfmImageEffect : public QDialog {
    Q_OBJECT
  public:
    // Source stays the caller's; the dialog keeps a shared copy while it runs.
    TfmImageEffect(const QImage& Source, int Effect, QWidget* Parent = nullptr);
    ~TfmImageEffect() override;

    int Effect() const;
    // Selects an effect, as the combo and the tabs do.
    void SetEffect(int Effect);
    TEffectSettings Settings() const;

    const QImage& SourceImage() const { return source_; }
    // The newest preview delivered; null while none is (or when the effect gives none).
    const QImage& ResultImage() const { return result_; }
    // True while the preview of the current values is still being computed.
    bool PreviewPending() const;
    bool WaitForPreview(int TimeoutMs = 30000);
    // The result for the current values, waiting for it (with a progress window when that takes
    // long); null when the effect gives none.
    QImage FinalImage();

    TEffectPreviewer& Previewer() { return *previewer_; }

    // OK waits here, with the dialog still up, for a preview still being computed.
    void accept() override;

  private:
    void BuildPages();
    void EffectChanged(int Effect);
    void SliderMoved();
    void Refresh();
    void PreviewReady(quint64 Serial, const TPreviewPictures& Result);

    QImage source_;
    QImage result_;
    quint64 shownSerial_ = 0;
    TEffectPreviewer* previewer_ = nullptr;
    QComboBox* cmbEffects_ = nullptr;
    QTabWidget* pcEffect_ = nullptr;
    TEffectPreviewBox* pbImage1_ = nullptr;
    TEffectPreviewBox* pbImage2_ = nullptr;
    QToolButton* sbSize1_ = nullptr;
    QToolButton* sbSize2_ = nullptr;
    QLabel* lblNotice_ = nullptr;
    std::vector<std::pair<QSlider*, QSpinBox*>> sliders_; // by page, in table order
    std::vector<int> firstSlider_;                        // index in sliders_ of each page's first
};

// Opens the dialog on Picture's bitmap with Effect selected. OK replaces the bitmap by the result as
// one undoable step of Undo; Cancel, or a result the effect cannot give, leaves the picture alone.
// True when the bitmap was replaced.
bool ExecuteImageEffect(QWidget* Parent, TDrawImage& Picture, int Effect, TUndoMngr& Undo);

// The actions of the "&Effects" submenu, in menu order.
struct TEffectAction {
    const char* Name;        // objectName, e.g. "actMosaic"
    const char* Caption;     // the action's caption, e.g. "Smooth..."
    const char* MenuCaption; // with the accelerator, e.g. "&Smooth..."
    int Effect;              // the dialog's effect index
    bool Visible;
};
extern const std::array<TEffectAction, 15> EffectActions;

// Builds the fifteen actions (category "Effects", text = menu caption, icon text = caption) as
// children of Parent; triggering one calls OnEffect with its effect index.
QList<QAction*> CreateEffectActions(QObject* Parent, const std::function<void(int)>& OnEffect);
// The effects apply when something is selected and every selected object is a picture.
bool EffectsEnabled(const TDrawObjects* Objects);
// Enables the visible actions by EffectsEnabled (Objects: the active window's list, or none).
void UpdateEffectActions(const QList<QAction*>& Actions, const TDrawObjects* Objects);
