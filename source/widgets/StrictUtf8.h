#pragma once

#include <cstddef>

// True when the bytes are well-formed UTF-8: every character in its shortest form, no surrogate
// (U+D800 to U+DFFF), nothing above U+10FFFF, no continuation byte without its lead byte and no
// sequence cut short by the end. A 0 byte is U+0000 and passes; a reader that wants no 0 in its
// text leaves those bytes out first.
//
// JUCE's CharPointer_UTF8::isValidString is looser: it takes overlong forms and surrogates, so a
// text read after it may hold a 0 written as C0 80, or a "j" written as C1 AA, and keeps those
// bytes when it is written out again.
bool isStrictUtf8 (const void* data, size_t size) noexcept;
