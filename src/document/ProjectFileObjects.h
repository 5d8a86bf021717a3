// The records of drawing objects in project files: a class tag (the producer's position in the
// collection factory, not the object kind) and then the object's values, the common part first.
#pragma once

#include "document/StorageFramework.h"

#include <QByteArray>
#include <QString>

class TDrawObject;
class TDrawObjects;

// The collection factory of the "DrawObjectsItems" group.
TStorageFactoryClass DrawObjectItemsFactoryClass();

// Whole-stream helpers for the picture streams.
void WriteStreamBytes(IStream* Stream, const QByteArray& Bytes);
QByteArray ReadStreamBytes(IStream* Stream);

// Stored RTF as text: raw bytes beyond ASCII read in the code page the RTF declares.
QString RtfAsText(const QByteArray& Rtf);

// The values every drawing object stores, from X to Locked.
void WriteDrawObjectCommon(TValueWriter& W, const TDrawObject& O);
void ReadDrawObjectCommon(TValueReader& R, TDrawObject& O);
