// Compound files taken apart and put together again by the tests: one stream's bytes, and a copy of
// a file with some streams replaced, left out or added, as another writer would have made it.
#pragma once

#include "document/CompoundFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace fixture {

// Copies a compound file element by element, replacing (or, with nullopt, leaving out) the streams
// named in Changes by their path ("Project/Objects/Item_0/Properties"). A path that names no
// element of an existing storage adds a stream there.
inline void Rewrite(const QString& From, const QString& To,
                    const std::map<QString, std::optional<QByteArray>>& Changes) {
    ComPtr<IStorage> src, dst;
    QVERIFY(SUCCEEDED(OpenCompoundFile(From, STGM_READ | STGM_SHARE_EXCLUSIVE, src)));
    QVERIFY(SUCCEEDED(CreateCompoundFile(To, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, dst)));
    struct Job {
        ComPtr<IStorage> s, d;
        QString path;
    };
    const auto put = [](IStorage* In, const QString& Name, const QByteArray& Bytes) {
        ComPtr<IStream> d;
        QVERIFY(SUCCEEDED(In->CreateStream(Name, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, d)));
        QVERIFY(SUCCEEDED(d->Write(Bytes.constData(), ULONG(Bytes.size()), nullptr)));
    };
    std::set<QString> seen;
    std::vector<Job> jobs{{src, dst, QString()}};
    while (!jobs.empty()) {
        Job j = jobs.back();
        jobs.pop_back();
        ComPtr<IEnumElements> e;
        QVERIFY(SUCCEEDED(j.s->EnumElements(e)));
        TStorageElement el;
        while (e->Next(el) == S_OK) {
            const QString path = j.path.isEmpty() ? el.Name : j.path + '/' + el.Name;
            seen.insert(path);
            const auto change = Changes.find(path);
            if (el.Type == STGTY_STORAGE) {
                if (change != Changes.end())
                    continue; // storages can only be left out
                ComPtr<IStorage> s, d;
                QVERIFY(SUCCEEDED(j.s->OpenStorage(el.Name, STGM_READ | STGM_SHARE_EXCLUSIVE, s)));
                QVERIFY(SUCCEEDED(
                    j.d->CreateStorage(el.Name, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, d)));
                jobs.push_back({s, d, path});
                continue;
            }
            QByteArray bytes;
            if (change != Changes.end()) {
                if (!change->second)
                    continue;
                bytes = *change->second;
            } else {
                ComPtr<IStream> s;
                QVERIFY(SUCCEEDED(j.s->OpenStream(el.Name, STGM_READ | STGM_SHARE_EXCLUSIVE, s)));
                std::vector<std::uint8_t> data;
                QVERIFY(ReadWholeStream(s.Get(), data));
                bytes = QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
            }
            put(j.d.Get(), el.Name, bytes);
        }
        for (const auto& [path, bytes] : Changes) {
            const qsizetype slash = path.lastIndexOf('/');
            if (bytes && !seen.count(path) && (slash < 0 ? QString() : path.left(slash)) == j.path) {
                put(j.d.Get(), path.mid(slash + 1), *bytes);
                seen.insert(path);
            }
        }
    }
    QVERIFY(SUCCEEDED(dst->Commit()));
}

// The bytes of the stream at Path, empty when there is none.
inline QByteArray StreamBytes(const QString& File, const QStringList& Path) {
    ComPtr<IStorage> s;
    if (FAILED(OpenCompoundFile(File, STGM_READ | STGM_SHARE_EXCLUSIVE, s)))
        return {};
    for (int i = 0; i + 1 < Path.size(); ++i) {
        ComPtr<IStorage> next;
        if (FAILED(s->OpenStorage(Path[i], STGM_READ | STGM_SHARE_EXCLUSIVE, next)))
            return {};
        s = next;
    }
    ComPtr<IStream> st;
    if (FAILED(s->OpenStream(Path.back(), STGM_READ | STGM_SHARE_EXCLUSIVE, st)))
        return {};
    std::vector<std::uint8_t> data;
    ReadWholeStream(st.Get(), data);
    return QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
}

inline QByteArray StreamBytes(const QString& File, const QString& Path) {
    return StreamBytes(File, Path.split(QLatin1Char('/')));
}

} // namespace fixture
