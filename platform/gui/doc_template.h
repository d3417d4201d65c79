#pragma once
// A multi-document template: makes documents, their MDI child frames and views by run-time
// class name (ClassRegistry), keeps the list of its open documents and gives new documents
// their default titles. The template's resource id names its document string
// ("\nDocName\nFileNewName\nFilter\n.ext\n...") in the string table.

#include <functional>
#include <string>
#include <vector>

namespace zov::gui {

class ChildFrame;
class Document;
class FrameWindow;
class MdiFrame;

class DocTemplate {
public:
  enum DocStringIndex { WindowTitle = 0, DocName, FileNewName, FilterName, FilterExt, RegFileTypeId, RegFileTypeName };

  DocTemplate(int resource_id, std::string document_class, std::string frame_class, std::string view_class);
  virtual ~DocTemplate();
  DocTemplate(const DocTemplate&) = delete;
  DocTemplate& operator=(const DocTemplate&) = delete;

  int resource_id() const { return m_resource_id; }
  const std::string& document_class() const { return m_document_class; }
  const std::string& frame_class() const { return m_frame_class; }
  const std::string& view_class() const { return m_view_class; }
  /// One part of the template's document string (empty when there is none).
  std::string doc_string(DocStringIndex index) const;

  const std::vector<Document*>& documents() const { return m_documents; }

  /// A new document of the template's class, in the template's list; null when the class
  /// is unknown.
  Document* create_new_document();
  /// A new frame with a new view of view_class (empty: the template's) on document, inside
  /// the main window's MDI area; not yet shown. Null when a class is unknown or there is no
  /// MDI main window.
  ChildFrame* create_new_frame(Document& document, FrameWindow* other, const std::string& view_class = {});
  void initial_update_frame(ChildFrame& frame, Document& document, bool visible);

  /// What is done to a new document right after it is made, before its frame, its view and
  /// its opening: the caller hands it what it is opened for.
  using Prepare = std::function<void(Document&)>;

  /// Opens path, or with an empty path a new untitled document, in a new frame. Null when
  /// anything fails (what was made is destroyed again).
  virtual Document* open_document_file(const std::string& path, bool make_visible = true,
                                       const Prepare& prepare = {});
  /// Gives a new document the next default title (doc name + number, or "Untitled").
  void set_default_title(Document& document);
  /// Closes every document of the template.
  void close_all_documents();
  /// false when a document refuses (save_modified).
  bool save_all_modified();

private:
  friend class Document;
  void remove_document(Document* document);
  MdiFrame* mdi_main_frame() const;

  int m_resource_id;
  std::string m_document_class;
  std::string m_frame_class;
  std::string m_view_class;
  std::vector<Document*> m_documents;
  int m_untitled_count = 0;
};

} // namespace zov::gui
