// Project files (.zvp, and their .zvt copies) and label body files: compound files holding one
// tree of records, written and read by the storage walk with the factories of this module.
//
// Every load builds a new tree and hands it over only when the whole file was read, so a damaged
// file never touches a project that is open. Every save writes a new file beside the target and
// puts it in place only when everything was written.
#pragma once

#include "objects/PictureFault.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

class TMediaProject;
class TMediaBody;

// Reads a project; its FileName is set to FileName. Raises the storage and read errors. Pictures
// that cannot be decoded do not fail the load (see PictureWarnings); while the exception log is
// installed, each one is noted there.
std::unique_ptr<TMediaProject> LoadProject(const QString& FileName);
// Reads a project held in memory (FileName stays empty).
std::unique_ptr<TMediaProject> LoadProjectBytes(const QByteArray& Bytes);
// Writes the project to its FileName, replacing the file. The caller marks the history clean.
// What a record held beyond what this build reads goes back with it while its object is as it was
// read; the notes say when objects that changed lost such data (one line at most).
QStringList SaveProject(const TMediaProject& Project);
// Reads a label body file.
std::unique_ptr<TMediaBody> LoadBody(const QString& FileName);
// Writes a label body file (the templates of label stock), with notes as SaveProject's.
QStringList SaveBody(const TMediaBody& Body, const QString& FileName);

// The zlib level pictures are encoded with: level 1 runs several times faster than the encoder's
// default on photos and pays only a little in size; unchanged pictures are not encoded at all.
inline constexpr int PictureCompressionLevel = 1;

// The bytes stored for a picture: the PNG bytes it was read from while its pixels are unchanged, a
// new encoding otherwise (kept for the next save). An empty picture read from bytes that could not
// be decoded gives those bytes back; one without any bytes becomes a 1 × 1 transparent PNG, so the
// file stays readable.
QByteArray PicturePng(const QImage* Image, QByteArray& CachedPng, qint64& CachedKey);
// Decodes a picture from PNG (or any format the picture loader knows) and remembers the bytes.
// Bytes that cannot be decoded give an empty picture, are kept to be written back as they are,
// and Fault says why; the decoder's own messages are swallowed.
std::unique_ptr<QImage> DecodePicture(const QByteArray& Bytes, QByteArray& CachedPng, qint64& CachedKey,
                                      TPictureFault& Fault);
// One line for every picture of the project that could not be decoded, saying where it is and
// why: "version 0/0/1, object 2: picture not decoded (damaged data), kept unchanged".
QStringList PictureWarnings(const TMediaProject& Project);
// Everything a load left out and the user should hear of: the pictures above, then parts of the
// project that newer writers add and that were damaged (a sheet plan, the merge data).
QStringList LoadWarnings(const TMediaProject& Project);
