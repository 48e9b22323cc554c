#pragma once
// Code-page conversion at the edges of Tumbrix: GBK (CP936) is the code page of
// every text inside; widgets speak UTF-16 and many pages arrive in UTF-8.
// Malformed input never fails a conversion: an undecodable byte becomes
// U+FFFD, and a character GBK cannot hold becomes "?", its default character.
#include <string>
#include <string_view>

#include "text/text.h"

namespace tumbrix::codepage {

std::u16string gbk_to_utf16(std::string_view gbk);
std::string utf16_to_gbk(std::u16string_view utf16);
std::u16string utf8_to_utf16(std::string_view utf8);
std::string utf16_to_utf8(std::u16string_view utf16);

std::string utf8_to_gbk(std::string_view utf8);
std::string gbk_to_utf8(std::string_view gbk);

}  // namespace tumbrix::codepage

namespace tumbrix {

// A UTF-8 page as GBK text: ends at the page's first zero byte or its end;
// characters GBK cannot hold and malformed bytes become "?".
Text utf8_to_local_text(std::string_view page);

// UTF-16 code units (little-endian bytes) as GBK text, up to the first zero
// unit or the end; the output takes at most as many bytes as the input.
Text wide_to_local_text(std::string_view wide);

}  // namespace tumbrix
