/*
 * Runs the life of one drawing: starting it new, opening, appending from another file, saving and
 * naming it. Opens and full saves that succeed both end in took_file, which records the path,
 * clears the modified flag, rebuilds the title through SetTitle and notifies the listener.
 * Questions that can be cancelled come before the step they guard, so a cancelled command leaves
 * the drawing as it was. m_opening links OnOpenDocument to SetTitle, and m_version carries the
 * stamp made by PrepareSave to the write that follows it.
 */
#include "editor/app/c_zov_plonder_doc.h"

#include "editor/draw/serializer.h"
#include "editor/files/write_lock.h"
#include "editor/view/pentrix_ids.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/text/text_fill.h"

#include <filesystem>
#include <unordered_set>

namespace pentrix {
namespace {

std::tm local_now() {
  const std::time_t t = std::time(nullptr);
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

std::string file_name_of(const std::string& path) { return std::filesystem::path(path).filename().string(); }

} // namespace

// The clock is a replaceable member, so the stamp of a save can be fixed from outside. Protection
// starts at flag 0 and check value 0, the pair that stands for an unprotected drawing throughout
// this class.
CZOV_PlonderDoc::CZOV_PlonderDoc(DocumentPorts& ports) : now(local_now), m_ports(ports) {
  m_model.set_max_undo_action_count(history_limit);
  m_model.set_max_redo_action_count(history_limit);
  m_model.set_protection(0, 0);
}

// The names are consecutive string resources: type 3 loads device_name_base + 3. Types outside
// 1..4 never reach that sum, so no unrelated string is loaded for them.
std::string CZOV_PlonderDoc::device_name(std::int32_t type, bool unknown_named) {
  if (type >= 1 && type <= 4)
    return zov::load_string(text::device_name_base + static_cast<unsigned>(type));
  return unknown_named ? zov::load_string(text::unidentified) : std::string();
}

// Empties the model only. The path, the titles and m_device_type belong to the document, so each
// caller sets them itself afterwards.
void CZOV_PlonderDoc::DeleteContents() {
  m_model.ClearInterlockingAndVersionInfo();
  m_model.reset_content();
}

void CZOV_PlonderDoc::changed() {
  if (on_changed)
    on_changed();
}

bool CZOV_PlonderDoc::OnNewDocument() {
  const std::optional<NewDrawingChoice> choice = m_ports.ask_new_drawing();
  if (!choice)
    return false;
  DeleteContents();
  m_device_type = 0;
  // No file is being opened, so a later SetTitle must take its save branch.
  m_opening = false;
  const std::int32_t type = choice->device_type;
  if (type >= 1 && type <= 4) {
    m_model.set_max_switchgears(5);
    m_model.set_device_name(device_name(type, false));
  }
  // The empty path is what marks the drawing as untitled: save() asks for a file name when it
  // finds it.
  m_path.clear();
  m_file_title = zov::load_string(text::untitled);
  m_model.set_device_type(type);
  m_model.set_device_version(choice->device_version);
  m_model.set_protection(0, 0);
  m_device_type = type;
  m_window_title = zov::fill_placeholders(zov::load_string(text::window_title), {m_file_title, device_name(type, false)});
  m_model.AddInformationShapes();
  m_model.set_design_mode(true);
  // Cleared after the information shapes and the settings are in place, so a new drawing that
  // nobody has touched closes without a save question.
  m_model.set_modified_flag(false);
  changed();
  return true;
}

bool CZOV_PlonderDoc::OnFileOpen() {
  if (!can_open())
    return false;
  zov::FileChoice choice;
  choice.filter = zov::load_string(text::file_filter);
  choice.default_ext = "dra";
  const std::optional<std::string> path = zov::ui_port().choose_open_file(choice);
  // The order matters: a cancelled file choice ends here without the save question. SaveModified
  // returns false on Cancel and on a failed save, and then the current drawing stays open.
  if (!path || !SaveModified())
    return false;
  return OnOpenDocument(*path);
}

std::vector<std::uint8_t> CZOV_PlonderDoc::ReadAppendedShapes() {
  if (!can_append())
    return {};
  zov::FileChoice choice;
  choice.filter = zov::load_string(text::file_filter);
  choice.default_ext = "dra";
  const std::optional<std::string> path = zov::ui_port().choose_open_file(choice);
  // A separate model takes the file, so the open drawing is untouched whatever the read does. It
  // must live until write_shapes is done, because the list below only borrows its shapes.
  CExtDataModel appended;
  if (!path || !m_ports.read_drawing(*path, appended))
    return {};
  // The page's fixed shapes (which cannot be removed) are the open drawing's own. A composite
  // enters as a dropped one does: its protection comes from the checks of a new shape, so a
  // switchgear symbol counts against the maximum.
  std::vector<const draw::Shape*> shapes;
  for (const auto& shape : appended.shapes()) {
    // Tested before the protection is cleared below; afterwards a fixed composite could no longer
    // be told from a removable one.
    if (shape->is_protected(draw::protect::removal))
      continue;
    if (shape->kind() == draw::ShapeKind::composite)
      shape->props().protection = 0;
    shapes.push_back(shape.get());
  }
  // An empty result means there is nothing to insert, the same answer as for a cancelled choice or
  // a failed read.
  if (shapes.empty())
    return {};
  std::vector<std::uint8_t> out;
  draw::StreamWriter writer(out);
  draw::write_shapes(shapes, writer);
  return out;
}

bool CZOV_PlonderDoc::OnOpenDocument(const std::string& path) {
  // Stays set until SetTitle, reached through took_file, has used it to take the device type from
  // the drawing just read.
  m_opening = true;
  DeleteContents();
  m_model.set_modified_flag(false);
  if (!m_ports.read_drawing(path, m_model)) {
    // An empty untitled drawing: a save now asks for a path. It is editable, also after a
    // drawing opened read-only (the design mode is the drawing's, not the window's).
    DeleteContents();
    m_model.set_protection(0, 0);
    m_model.set_design_mode(true);
    m_model.set_modified_flag(false);
    m_path.clear();
    // SetTitle does not run on this path, so the flag is reset by hand; otherwise the next save
    // would be titled as an open.
    m_opening = false;
    m_device_type = 0;
    m_file_title = zov::load_string(text::untitled);
    m_window_title = zov::fill_placeholders(zov::load_string(text::window_title), {m_file_title, device_name(0, true)});
    changed();
    return false;
  }
  took_file(path);
  return true;
}

void CZOV_PlonderDoc::took_file(const std::string& path) {
  recent_files.add(path);
  m_path = path;
  m_model.set_modified_flag(false);
  SetTitle(file_name_of(path));
  // Told last, so the listener already sees the new path, title and clean flag.
  changed();
}

void CZOV_PlonderDoc::SetTitle(const std::string& title) {
  const std::string format = zov::load_string(text::window_title);
  // After an open the device type is taken from the model and an unknown one is named: type 7
  // shows the "unidentified" text. After a save the same type leaves the device part of the title
  // empty.
  if (m_opening) {
    m_file_title = title;
    const std::int32_t type = m_model.device_type();
    if (type >= 1 && type <= 4)
      m_device_type = type;
    m_window_title = zov::fill_placeholders(format, {m_file_title, device_name(type, true)});
  } else {
    m_window_title = zov::fill_placeholders(format, {title, device_name(m_model.device_type(), false)});
    m_file_title = title;
  }
  // The flag serves one title only; each open sets it anew.
  m_opening = false;
}

// Builds the stamp in m_version without putting it into the model, which the callers do once a
// path is known. Cancelling the version dialog does not stop the save: the comment from the
// settings is used, as when the dialog is switched off.
void CZOV_PlonderDoc::PrepareSave() {
  const SaveSettings settings = read_save_settings();
  std::optional<std::string> comment;
  if (settings.version_dialog)
    comment = m_ports.ask_version_comment(m_model);
  m_version = save_version_info(settings, now(), comment.value_or(settings.comments));
}

bool CZOV_PlonderDoc::OnFileSave() { return save(SaveKind::plain); }
bool CZOV_PlonderDoc::OnFileSaveAs() { return save(SaveKind::as); }
bool CZOV_PlonderDoc::OnProtectedSave() { return save(SaveKind::protect); }

bool CZOV_PlonderDoc::save(SaveKind kind) {
  if (!can_save())
    return false;
  // A plain save or Save As writes check value 0 and so drops an existing protection. That is why
  // the question below is asked, and only when the protect flag is set.
  std::int32_t check = 0;
  if (kind == SaveKind::protect) {
    const std::optional<std::int32_t> entered = m_ports.ask_protection_check();
    if (!entered)
      return false; // Cancel in the password dialog: nothing is saved
    check = *entered;
  } else if (m_model.protect_flag() != 0 &&
             zov::message_box(zov::load_string(text::protection_dropped), "", zov::mb::YesNo | zov::mb::IconWarning) !=
                 zov::IdYes) {
    return false;
  }
  PrepareSave();
  // Save As always asks for a path; the other two kinds ask only while the drawing is untitled.
  std::string path = kind == SaveKind::as ? std::string() : m_path;
  if (path.empty()) {
    const std::optional<std::string> chosen = choose_save_path();
    if (!chosen)
      return false;
    path = *chosen;
  }
  // Protection has to be in the model before the write, since the file is made from the model. The
  // old pair is kept so that a failed write leaves the open drawing protected as before.
  const std::int32_t old_flag = m_model.protect_flag(), old_check = m_model.check_value();
  m_model.set_protection(kind == SaveKind::protect ? 1 : 0, check);
  m_model.set_version_info(m_version);
  if (!m_ports.write_drawing(path, m_model)) {
    m_model.set_protection(old_flag, old_check);
    return false;
  }
  took_file(path);
  return true;
}

std::optional<std::string> CZOV_PlonderDoc::choose_save_path() {
  zov::FileChoice choice;
  choice.filter = zov::load_string(text::file_filter);
  choice.file_name = "*.dra";
  choice.default_ext = "dra";
  std::optional<std::string> chosen = zov::ui_port().choose_save_file(choice);
  if (!chosen || chosen->empty())
    return std::nullopt;
  // "plan" becomes "plan.dra", while "plan.txt" keeps the extension the user typed.
  if (std::filesystem::path(*chosen).extension().empty())
    *chosen += ".dra";
  return chosen;
}

bool CZOV_PlonderDoc::OnSaveSelected(const std::vector<draw::ShapeId>& ids) {
  if (!can_save_selected(ids))
    return false;
  // As a set, duplicate ids count once. The loop follows the model, so the copies keep the
  // drawing's shape order rather than the order of selection, and ids the model does not hold drop
  // out.
  const std::unordered_set<draw::ShapeId> chosen(ids.begin(), ids.end());
  std::vector<std::unique_ptr<draw::Shape>> shapes;
  for (const auto& shape : m_model.shapes())
    if (chosen.contains(shape->id()))
      shapes.push_back(shape->clone());
  // Checked before PrepareSave, so no dialog opens when there is nothing to write.
  if (shapes.empty())
    return false;
  PrepareSave();
  const std::optional<std::string> path = choose_save_path();
  if (!path)
    return false;
  // The clones go into a model of their own. took_file is not called, which is why the document
  // keeps its path and modified flag.
  CExtDataModel part;
  part.replace_content(std::move(shapes), m_model.settings());
  part.set_device_type(m_model.device_type());
  part.set_device_name(m_model.device_name());
  part.set_device_version(m_model.device_version());
  part.set_format_version(m_model.format_version());
  part.set_max_switchgears(m_model.max_switchgears());
  part.set_version_info(m_version);
  return m_ports.write_drawing(*path, part);
}

// True means the caller may discard the drawing: it was unmodified, the user declined to save, or
// the save succeeded.
bool CZOV_PlonderDoc::SaveModified() {
  if (!m_model.is_modified())
    return true;
  const std::string question = zov::fill_placeholders(zov::load_string(text::save_changes), {m_file_title});
  switch (zov::message_box(question, "", zov::mb::YesNoCancel | zov::mb::IconQuestion)) {
  case zov::IdNo: return true;
  case zov::IdYes: return OnFileSave();
  default: return false;
  }
}

} // namespace pentrix
