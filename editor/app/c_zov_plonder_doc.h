#pragma once
// The editor's document: it owns the model, gives a drawing its device type and device
// software version, builds the window title and runs the file commands. Reading and writing
// the drawing file, the write-lock password and the version-information dialog belong to
// other parts of the editor and are reached through DocumentPorts; without a file layer the
// file commands stay disabled.
//
// Unlike a framework document, New and Open ask first and delete the drawing only when the
// user chose; a failed open leaves an empty untitled drawing, so a save afterwards asks for
// a path and never writes an empty drawing over the file that failed.

#include "editor/app/recent_file_list.h"
#include "editor/model/c_ext_data_model.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pentrix {

struct NewDrawingChoice {
  std::int32_t device_type = 0;
  std::string device_version;
};

// What the document asks of the windows and of the drawing file layer.
class DocumentPorts {
public:
  virtual ~DocumentPorts() = default;
  /// The new-drawing dialog; nothing when cancelled.
  virtual std::optional<NewDrawingChoice> ask_new_drawing() = 0;
  /// Whether a drawing file layer is installed (the file commands need one).
  virtual bool has_file_layer() const { return false; }
  /// Reads path into model; false (after telling the user) when it cannot. The model is
  /// changed only on success.
  virtual bool read_drawing(const std::string& /*path*/, CExtDataModel& /*model*/) { return false; }
  /// Writes model to path; false (after telling the user) when it cannot.
  virtual bool write_drawing(const std::string& /*path*/, CExtDataModel& /*model*/) { return false; }
  /// The password of a protected save as its check value; nothing when cancelled.
  virtual std::optional<std::int32_t> ask_protection_check() { return std::nullopt; }
  /// The version-information dialog in edit mode: the comment entered, nothing when cancelled.
  virtual std::optional<std::string> ask_version_comment(CExtDataModel& /*model*/) { return std::nullopt; }
};

class CZOV_PlonderDoc {
public:
  static constexpr int history_limit = 40;

  explicit CZOV_PlonderDoc(DocumentPorts& ports);

  CExtDataModel& model() { return m_model; }
  const CExtDataModel& model() const { return m_model; }

  /// New drawing: the dialog first; false (nothing changed) when it is cancelled.
  bool OnNewDocument();
  /// Open: the file choice first; false when cancelled (nothing changed) or when the file
  /// cannot be read (an empty untitled drawing then).
  bool OnFileOpen();
  bool OnOpenDocument(const std::string& path);
  /// The three saves; false when nothing was written.
  bool OnFileSave();
  bool OnFileSaveAs();
  bool OnProtectedSave();
  /// Save Selected: the shapes ids as a drawing of their own (with the drawing's page and
  /// identity, without write lock) in a file the user chooses; the document keeps its file,
  /// title and modified state. False when nothing was written.
  bool OnSaveSelected(const std::vector<draw::ShapeId>& ids);
  /// Asks to save a modified drawing: false when the user cancels or the save fails.
  bool SaveModified();
  bool can_save() const { return m_ports.has_file_layer() && m_model.design_mode(); }
  bool can_save_selected(const std::vector<draw::ShapeId>& ids) const { return can_save() && !ids.empty(); }
  bool can_open() const { return m_ports.has_file_layer(); }
  /// Open Append: the file choice, then the shapes of the drawing chosen in the serializer's
  /// form of copied shapes; empty when cancelled or when it cannot be read (told to the user).
  std::vector<std::uint8_t> ReadAppendedShapes();
  bool can_append() const { return can_open() && m_model.design_mode(); }

  std::int32_t device_type() const { return m_device_type; }
  const std::string& path() const { return m_path; }
  const std::string& file_title() const { return m_file_title; }
  /// The window title: "%s - ZOV PENTRIX - <%s>" with the file title and the device name.
  const std::string& window_title() const { return m_window_title; }
  /// The framework's title after an open or save (the file's name).
  void SetTitle(const std::string& title);

  /// The device name of type 1..4; "unidentified" for another when unknown_named, else empty.
  static std::string device_name(std::int32_t type, bool unknown_named);

  /// The local time the save preparation stamps (tests set a fixed one).
  std::function<std::tm()> now;
  /// Told after the title or the drawing changed.
  std::function<void()> on_changed;
  /// The drawings last opened or saved (the document adds each).
  RecentFileList recent_files;

private:
  enum class SaveKind { plain, as, protect };
  bool save(SaveKind kind);
  // The path of a save chosen by the user (".dra" added when it has no extension).
  static std::optional<std::string> choose_save_path();
  void PrepareSave();
  void DeleteContents();
  // path is the document's file now: the title follows, the drawing is clean.
  void took_file(const std::string& path);
  void changed();

  DocumentPorts& m_ports;
  CExtDataModel m_model;
  bool m_opening = false;
  std::int32_t m_check_value = 0;
  std::string m_file_title;
  std::string m_path;
  std::int32_t m_device_type = 0;
  std::string m_window_title;
  CExtDataModel::VersionInfo m_version;
};

} // namespace pentrix
