#pragma once
// Device texts as the plug-in reads and shows them. The device client copies a text into a
// buffer of a given length and leaves it unterminated when it fills the buffer, so every
// read is bounded here. Texts stay Windows-1252 bytes; they become UTF-8 only where a
// person sees them.

#include <cstdint>
#include <functional>
#include <string>

// The length of one device text that the plug-in asks for.
inline constexpr uint16_t device_text_length = 64;

// One device-client text operation, given a buffer and its length; answers an rpc_result.
using device_text_call = std::function<int32_t(char* buffer, uint16_t length)>;

// Reads one text of at most length characters into text.
// @return true when the operation answered done; text is left as it was otherwise.
bool read_device_text(const device_text_call& call, std::string& text, uint16_t length = device_text_length);

// The text as the plug-in shows it: its control characters expanded to symbol words.
std::string shown_text(std::string text);
