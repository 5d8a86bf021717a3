// THelpWindow: the user guide. Its pages are HTML in the program's resources (":/help/"), listed
// in a contents tree from ":/help/contents.txt"; a search box finds the pages that hold every word
// typed and marks the first place. Each page has a topic name (the file name without ".html"); the
// windows ask for the page of their own topic.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

class THelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit THelpWindow(QWidget* Parent = nullptr);

    // Shows the page of Topic (the contents page for an unknown one).
    void ShowTopic(const QString& Topic);
    // The topic of the page shown.
    QString CurrentTopic() const { return topic_; }
    // The topics whose pages hold every word of Text, in contents order.
    QStringList Search(const QString& Text) const;
    // Every topic of the contents, in order.
    QStringList Topics() const;

    QLineEdit* edtSearch = nullptr;
    QTreeWidget* tvContents = nullptr;
    QTextBrowser* Browser = nullptr;

  private:
    void LoadContents();
    void SearchChanged();
    QTreeWidgetItem* ItemOf(const QString& Topic) const;

    QString topic_;
    // The words of each page, lower case, for the search.
    QHash<QString, QString> text_;
};
