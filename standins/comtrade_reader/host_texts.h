#pragma once
// The viewer's texts and message boxes as the library reaches them: through the CComtradeFile
// the viewer hands over, by the ids of comtrade::text. The library links nothing of the viewer.

#include "interfaces/c_comtrade_file.h"

#include <initializer_list>
#include <string>

namespace comtrade_reader {

// The viewer's text id with its "%s" filled, in order, by values: a text for the record, in
// Windows-1252 as the file's fields.
std::string host_text(CComtradeFile& file, uint32_t id, std::initializer_list<std::string> values = {});

// Shows that text in the viewer's message box; false, the result of the refusal it explains.
bool tell(CComtradeFile& file, uint32_t id, std::initializer_list<std::string> values = {});

} // namespace comtrade_reader
