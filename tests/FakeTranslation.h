// A translation of a few texts, installed for as long as it lives: the program as a user of another
// language sees it, without a compiled translation file. Texts it does not know stay English.
#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QTranslator>

class TFakeTranslation : public QTranslator {
  public:
    explicit TFakeTranslation(QHash<QString, QString> Texts) : texts_(std::move(Texts)) {
        QCoreApplication::installTranslator(this);
    }
    ~TFakeTranslation() override { QCoreApplication::removeTranslator(this); }
    QString translate(const char*, const char* Source, const char*, int) const override {
        return texts_.value(QString::fromUtf8(Source));
    }
    bool isEmpty() const override { return false; }

  private:
    QHash<QString, QString> texts_;
};
