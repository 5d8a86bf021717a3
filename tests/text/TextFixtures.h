// Starting texts shared by the text tests and benchmarks: what the label window gives a new
// rich-text and text-art object.
#pragma once

#include <QByteArray>

inline const QByteArray TextArtSample =
    R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fprq2\fcharset0 Tahoma;}{\f1\fswiss\fcharset0 Arial;}}{\colortbl ;\red128\green0\blue0;\red0\green0\blue128;\red0\green128\blue0;}\viewkind4\uc1\pard\f0\fs40 H\fs44 E\b\fs48 L\ul\fs40 L\i O\ulnone\b0\i0\fs20   \cf1\fs40 W\b\fs42 O\cf2\ul\b0 R\i\fs48 L\cf3\ulnone\b\i0\fs40 D\cf0\b0\f1\fs20\par})";

inline const QByteArray RichTextSample =
    R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fprq2\fcharset0 Tahoma;}{\f1\fswiss\fcharset0 Arial;}}{\colortbl ;\red128\green0\blue0;\red0\green0\blue128;\red0\green128\blue0;}\viewkind4\uc1\pard\f0\fs20 H\fs24 E\b L\ul\fs20 L\i O\ulnone\b0\i0   \cf1 W\b\fs22 O\cf2\ul\b0 R\i\fs28 L\cf3\ulnone\b\i0\fs20 D\cf0\b0\f1\par})";

// One word at a font size given in half points.
inline QByteArray PlainRtf(const char* Text, int HalfPoints) {
    return QByteArray(R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}\pard\f0\fs)") +
           QByteArray::number(HalfPoints) + " " + Text + R"(\par})";
}
