// Stored pictures that could not be decoded: they draw nothing, and their bytes are written back
// unchanged, so opening and saving a project never loses them.
#pragma once

#include <QtGlobal>
#include <cstdint>

enum TPictureFault : std::uint8_t { pfNone, pfTooLarge, pfDamaged, pfUnknownFormat };

// The cache key that marks kept picture bytes as undecoded: they stay valid while the picture is empty.
inline constexpr qint64 kUndecodedPictureKey = -1;
