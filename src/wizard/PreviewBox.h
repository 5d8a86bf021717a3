// The white box in which the wizard and the label dialog show a label: the body fitted to the box,
// the objects of a version on it, or the reader's message when the file could not be read.
#pragma once

#include "wizard/WizardUtils.h"

#include <QWidget>

class TMediaBody;
class TMediaVersion;

class TPreviewBox : public QWidget {
    Q_OBJECT
  public:
    explicit TPreviewBox(QWidget* parent = nullptr);

    // Shows Body (and Version's objects, when given) fitted to the box; neither is owned and both
    // must outlive the showing (Clear before freeing them).
    void Show(const TMediaBody* Body, const TMediaVersion* Version = nullptr);
    // Shows a text in place of a label.
    void ShowMessage(const QString& Text);
    void Clear();

    bool Ready() const { return body_ && fit_.has_value(); }
    const std::optional<TPreviewFit>& Fit() const { return fit_; }
    const QString& Message() const { return message_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    const TMediaBody* body_ = nullptr;
    const TMediaVersion* version_ = nullptr;
    std::optional<TPreviewFit> fit_;
    QString message_;
};
