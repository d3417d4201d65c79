#pragma once
// c_doc_logik_rangierung: the document of the logic-routing windows, one window per logic
// function (0 to 31). The device module hands it the function that the logic-status view
// names with each request for a window.

#include "plugin/views/c_routing_document.h"

class c_doc_logik_rangierung final : public c_routing_document {
public:
  c_doc_logik_rangierung();

  /// The logic function asked for last (-1 before any): the function of the window that
  /// opens now.
  int function() const { return current_item(); }
};
