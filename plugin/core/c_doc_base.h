#pragma once
// c_doc_base: what the device module asks of every open document of the plug-in through one
// operation, whatever window shows the document. The documents are the framework's documents
// on the views' side; the module only holds them by this base.

struct c_window_context;

class c_doc_base {
public:
  // The codes of doc_command.
  enum command : unsigned {
    attach_view = 0, // the template has just made the document and its view
    activate = 1,    // the document is open and asked for again
    poll = 2,        // one polling step
    close = 3,       // close the document and its windows
  };

  /// Carries out code. @return 0 for a code the document does not handle; else as the
  /// document's class says (poll: non-zero when it did work that calls for another idle round).
  virtual int doc_command(unsigned code) = 0;

  /// What the window is opened for: handed over once after the template made the document
  /// (before its view is attached) and again before each activate. A document takes what it
  /// needs out of context; by default nothing.
  virtual void take_context(c_window_context& context) { (void)context; }

protected:
  // Documents are deleted by the framework, never through this base.
  ~c_doc_base() = default;
};
