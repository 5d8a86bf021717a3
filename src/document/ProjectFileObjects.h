// The records of drawing objects in project files: a class tag (the producer's position in the
// collection factory, not the object kind) and then the object's values, the common part first.
#pragma once

#include "document/StorageFramework.h"

#include <QByteArray>

class TDrawObject;
class TDrawObjects;

// The collection factory of the "DrawObjectsItems" group.
TStorageFactoryClass DrawObjectItemsFactoryClass();

// Whole-stream helpers for the picture streams.
void WriteStreamBytes(IStream* Stream, const QByteArray& Bytes);
QByteArray ReadStreamBytes(IStream* Stream);

// The values every drawing object stores, from X to Locked.
void WriteDrawObjectCommon(TValueWriter& W, const TDrawObject& O);
void ReadDrawObjectCommon(TValueReader& R, TDrawObject& O);
