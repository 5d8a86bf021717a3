// The records of drawing objects in project files: a class tag (the producer's position in the
// collection factory, not the object kind) and then the object's values, the common part first.
#pragma once

#include "document/StorageFramework.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <initializer_list>

class TDrawObject;
class TDrawObjects;

// The collection factory of the "DrawObjectsItems" group.
TStorageFactoryClass DrawObjectItemsFactoryClass();

// Whole-stream helpers for the picture streams.
void WriteStreamBytes(IStream* Stream, const QByteArray& Bytes);
QByteArray ReadStreamBytes(IStream* Stream);

// Stored RTF as text: raw bytes beyond ASCII read in the code page the RTF declares.
QString RtfAsText(const QByteArray& Rtf);

// A block that may follow a record's last value, where readers that know nothing of it stop: the
// string Key, then the values Read takes. Read gives false when it cannot use what it read.
struct TRecordBlock {
    const char* Key;
    std::function<bool(TValueReader&)> Read;
};
// Reads the blocks after a record's last value, up to the first one that is not among Blocks or
// that does not read. That one and everything after it stay unread: the record ends there, and the
// storage walk keeps the bytes for the save.
void ReadRecordBlocks(TValueReader& R, std::initializer_list<TRecordBlock> Blocks);

// Adds a line to what the load in progress says it left out (see LoadWarnings).
void NoteLoad(const QString& Line);

// The values every drawing object stores, from X to Locked.
void WriteDrawObjectCommon(TValueWriter& W, const TDrawObject& O);
void ReadDrawObjectCommon(TValueReader& R, TDrawObject& O);
