#pragma once
// The numbers of the drawing model's texts in the editor's language table
// (data/language/Pentrix.tsv).

#include "editor/draw/stream.h"

namespace draw::texts {

inline constexpr unsigned not_a_drawing = 62700;
inline constexpr unsigned unsupported_version = 62701;
inline constexpr unsigned wrong_content = 62702;
inline constexpr unsigned truncated = 62703;
inline constexpr unsigned unknown_record = 62704;
inline constexpr unsigned bad_record = 62705;
inline constexpr unsigned absurd_count = 62706;
inline constexpr unsigned too_deep = 62707;

// The text of a refused read; 0 for none.
constexpr unsigned stream_error_id(StreamError error) {
  switch (error) {
  case StreamError::none: return 0;
  case StreamError::not_a_drawing: return not_a_drawing;
  case StreamError::unsupported_version: return unsupported_version;
  case StreamError::wrong_content: return wrong_content;
  case StreamError::truncated: return truncated;
  case StreamError::unknown_record: return unknown_record;
  case StreamError::bad_record: return bad_record;
  case StreamError::absurd_count: return absurd_count;
  case StreamError::too_deep: return too_deep;
  }
  return 0;
}

} // namespace draw::texts
