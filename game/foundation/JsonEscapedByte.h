#pragma once
// How the JSON codec keeps a byte that is not valid UTF-8: as the \u escape of the lone low
// surrogate kEscapedByteBase + byte (0x80..0xFF -> \udc80..\udcff). Valid UTF-8 never holds a
// surrogate, so the escape cannot stand for any real character.
namespace blockbox {

inline constexpr unsigned kEscapedByteBase = 0xDC00;

}  // namespace blockbox
