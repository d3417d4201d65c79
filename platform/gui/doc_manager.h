#pragma once
// The document manager: owns the document templates of the process. The application installs
// its own; a plug-in may install a manager of its own for the time it is logged in and put
// the host's back when it leaves.

#include <memory>
#include <vector>

namespace zov::gui {

class DocTemplate;
class Document;

class DocManager {
public:
  DocManager();
  /// Deletes the templates (their documents should have been closed before).
  virtual ~DocManager();
  DocManager(const DocManager&) = delete;
  DocManager& operator=(const DocManager&) = delete;

  /// The installed manager, or null.
  static DocManager* current();
  /// Installs manager (not owned; null: none) and answers the previous one.
  static DocManager* install(DocManager* manager);

  DocTemplate& add_template(std::unique_ptr<DocTemplate> doc_template);
  std::vector<DocTemplate*> templates() const;
  std::vector<Document*> documents() const;
  void close_all_documents();
  bool save_all_modified();

private:
  std::vector<std::unique_ptr<DocTemplate>> m_templates;
};

} // namespace zov::gui
