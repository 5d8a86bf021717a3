/*
 * Shows the bundled help pages from the :/help/ resources in a window with a contents tree, a
 * search field and a browser. LoadContents builds the tree from contents.txt and keeps each listed
 * page's lower-case plain text in text_, which Search and SearchChanged match against. ShowTopic,
 * a tree selection and a followed link all end up setting both the browser's source and the tree's
 * current item. The tree's signals are blocked while the code sets the item, so the two do not
 * trigger each other again.
 */
#include "palettes/uHelp.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString HelpRoot = QStringLiteral(":/help/");

// A missing page gives empty text. The HTML is reduced to plain text through QTextDocument and
// lowered, so searching ignores tags and case.
QString PageText(const QString& Topic) {
    QFile f(HelpRoot + Topic + QStringLiteral(".html"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(f.readAll()));
    return doc.toPlainText().toLower();
}

} // namespace

THelpWindow::THelpWindow(QWidget* Parent) : QWidget(Parent, Qt::Window) {
    setObjectName(QStringLiteral("fmHelp"));
    setWindowTitle(QCoreApplication::translate("Zarvello", "Zarvello Help"));
    // Closing the help window never ends the application, even when it is the last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(900, 640);

    auto* left = new QWidget(this);
    auto* ll = new QVBoxLayout(left);
    ll->setContentsMargins(0, 0, 0, 0);
    edtSearch = new QLineEdit(left);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setPlaceholderText(QCoreApplication::translate("Zarvello", "Search the guide"));
    edtSearch->setClearButtonEnabled(true);
    tvContents = new QTreeWidget(left);
    tvContents->setObjectName(QStringLiteral("tvContents"));
    tvContents->setHeaderHidden(true);
    ll->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Contents"), left));
    ll->addWidget(edtSearch);
    ll->addWidget(tvContents, 1);

    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("Browser"));
    Browser->setSearchPaths({HelpRoot});
    Browser->setOpenExternalLinks(true);

    auto* split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(Browser);
    split->setStretchFactor(1, 1);
    split->setSizes({240, 660});
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(split);

    // The tree is filled before its signal is connected, so filling it opens no page.
    LoadContents();
    connect(tvContents, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* Item) {
        // A hidden item, filtered out by a search, does not open its page.
        if (Item && !Item->isHidden())
            ShowTopic(Item->data(0, Qt::UserRole).toString());
    });
    connect(edtSearch, &QLineEdit::textChanged, this, &THelpWindow::SearchChanged);
    connect(Browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& Url) {
        // The topic is the file name up to its first dot, so following a link to
        // qrc:/help/layers.html makes layers the topic. A page not in the contents changes topic_
        // but selects no tree item.
        topic_ = QUrl(Url).fileName().section(QLatin1Char('.'), 0, 0);
        if (QTreeWidgetItem* item = ItemOf(topic_)) {
            const QSignalBlocker block(tvContents);
            tvContents->setCurrentItem(item);
        }
    });
    ShowTopic(QStringLiteral("index"));
}

void THelpWindow::LoadContents() {
    QFile f(HelpRoot + QStringLiteral("contents.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    // One page a line: two spaces of indent a level, the topic, "|", the title.
    QList<QTreeWidgetItem*> parents;
    for (const QString& raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (raw.trimmed().isEmpty())
            continue;
        // The level is the length that trimming removes, divided by two. Four leading spaces give
        // level 2, and the item then goes under the last item of level 1. A line indented further
        // than one level below the line before still goes under the last item.
        const int level = int(raw.size() - raw.trimmed().size()) / 2;
        const QString line = raw.trimmed();
        const QString topic = line.section(QLatin1Char('|'), 0, 0);
        // The title is everything after the first bar, so it may contain bars itself; a line
        // without a bar gets an empty title.
        const QString title = line.section(QLatin1Char('|'), 1);
        while (parents.size() > level)
            parents.removeLast();
        auto* item =
            parents.isEmpty() ? new QTreeWidgetItem(tvContents) : new QTreeWidgetItem(parents.last());
        item->setText(0, title);
        item->setData(0, Qt::UserRole, topic);
        parents.append(item);
        // Every listed topic gets an entry here, even when its page is missing.
        text_.insert(topic, PageText(topic));
    }
    tvContents->expandAll();
}

// Returns the first item with the topic in tree order, or null.
QTreeWidgetItem* THelpWindow::ItemOf(const QString& Topic) const {
    for (QTreeWidgetItemIterator it(tvContents); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == Topic)
            return *it;
    return nullptr;
}

QStringList THelpWindow::Topics() const {
    QStringList out;
    for (QTreeWidgetItemIterator it(tvContents); *it; ++it)
        out << (*it)->data(0, Qt::UserRole).toString();
    return out;
}

void THelpWindow::ShowTopic(const QString& Topic) {
    // Only topics listed in the contents are shown; anything else falls back to index.
    const QString topic = text_.contains(Topic) ? Topic : QStringLiteral("index");
    topic_ = topic;
    // qrc plus the resource root gives the URL qrc:/help/<topic>.html.
    Browser->setSource(QUrl(QStringLiteral("qrc") + HelpRoot + topic + QStringLiteral(".html")));
    if (QTreeWidgetItem* item = ItemOf(topic)) {
        // Blocking keeps currentItemChanged from calling ShowTopic again when the item is set.
        const QSignalBlocker block(tvContents);
        tvContents->setCurrentItem(item);
    }
}

QStringList THelpWindow::Search(const QString& Text) const {
    // Words are split on whitespace and lowered. A page matches only if it contains every word as
    // a substring, and the results follow contents order. Text with no words gives no results.
    const QStringList words =
        Text.toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QStringList out;
    if (words.isEmpty())
        return out;
    for (const QString& topic : Topics()) {
        const QString& page = text_.value(topic);
        if (std::all_of(words.begin(), words.end(), [&page](const QString& w) { return page.contains(w); }))
            out << topic;
    }
    return out;
}

void THelpWindow::SearchChanged() {
    const QString text = edtSearch->text().trimmed();
    const QStringList found = Search(text);
    for (QTreeWidgetItemIterator it(tvContents); *it; ++it) {
        // An empty field shows every item. The iterator visits a parent before its pages, so a
        // parent hidden as not found is shown again when a found page comes after it.
        const bool show = text.isEmpty() || found.contains((*it)->data(0, Qt::UserRole).toString());
        (*it)->setHidden(!show);
        // A hidden page keeps its parent out of sight only when none of its pages is found.
        if (show)
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                p->setHidden(false);
    }
    if (text.isEmpty() || found.isEmpty())
        return;
    // The page that speaks of the words most often is shown.
    const QStringList words =
        text.toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QString best;
    // Starting below zero lets the first found page win even when no word is counted. The strict
    // comparison keeps the earlier page on a tie.
    qsizetype most = -1;
    for (const QString& topic : found) {
        qsizetype n = 0;
        for (const QString& w : words)
            n += text_.value(topic).count(w);
        if (n > most) {
            most = n;
            best = topic;
        }
    }
    // The page is reloaded only when it is not the one already shown.
    if (best != topic_)
        ShowTopic(best);
    // The first place of the first word, marked.
    const QString first = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).value(0);
    Browser->moveCursor(QTextCursor::Start);
    Browser->find(first);
}
