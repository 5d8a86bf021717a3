// The workspace tree's nodes: each carries its level and a plain reference to its model object.
#pragma once

#include <QIcon>
#include <QTreeWidget>
#include <QTreeWidgetItem>

enum TNodeKind { nkProject = 0, nkItem = 1, nkLabel = 2, nkVersion = 4 };
constexpr int RoleKind = Qt::UserRole;
constexpr int RoleObject = Qt::UserRole + 1;

template <class T> T* NodeObject(const QTreeWidgetItem* n) {
    return n ? static_cast<T*>(n->data(0, RoleObject).value<void*>()) : nullptr;
}
inline int NodeKind(const QTreeWidgetItem* n) {
    return n ? n->data(0, RoleKind).toInt() : -1;
}

inline QTreeWidgetItem* AddNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& caption, int kind,
                                void* obj) {
    auto* n = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    n->setText(0, caption);
    n->setData(0, RoleKind, kind);
    n->setData(0, RoleObject, QVariant::fromValue(obj));
    return n;
}

// The tree's pictures: a folder of discs for the project, a box for an item, a disc for a label
// and a page for a version.
QIcon NodeIcon(int kind);
