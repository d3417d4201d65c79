/*
 * Turns a drawing into file bytes and back, with a tail of version, lock and device fields after
 * the shapes. Saving writes the drawing, then the tail, and replaces the file in one step. Loading
 * reads everything into temporaries, asks about a write lock if one is set, and only then changes
 * the model. OpenDrawing adds the file access and reports a refusal to the user.
 */
#include "editor/files/drawing_file.h"

#include "editor/draw/serializer.h"
#include "editor/files/archive_text.h"
#include "editor/files/files_ids.h"
#include "platform/core/atomic_file.h"
#include "platform/core/regular_file.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/text/text_fill.h"

#include <cstring>

namespace pentrix {

namespace {

constexpr std::size_t number_size = 4;

// The order of fields, including the four texts, must match read_tail exactly, since nothing in
// the data names them. Signed numbers are read back unsigned from the same four bytes: -1 returns
// as 4294967295, and the cast in apply_tail restores it for the device type.
void write_tail(const CExtDataModel& model, draw::StreamWriter& out) {
  write_archive_text(out, model.format_version());
  out.i32(model.protect_flag());
  out.i32(model.check_value());
  const CExtDataModel::VersionInfo& info = model.version_info();
  for (const std::string* text : {&info.saved_by, &info.date, &info.time, &info.comment})
    write_archive_text(out, *text);
  out.i32(model.device_type());
  write_archive_text(out, model.device_version());
}

// Every field is there whole or not at all, and a group of fields ends only where the data
// ends: the format version, the write lock with its check value, the version information,
// the device type, the device software version. Nothing when the data breaks that rule.
std::optional<DrawingTail> read_tail(draw::StreamReader& in) {
  DrawingTail tail;
  tail.format_version = read_archive_text(in);
  if (in.ok() && in.remaining() > 0) {
    // The lock and its check value need 8 bytes together, so a tail with 5 left is refused.
    if (in.remaining() < 2 * number_size)
      return std::nullopt;
    tail.write_lock = in.u32();
    tail.check_value = in.u32();
  }
  if (in.ok() && in.remaining() > 0) {
    CExtDataModel::VersionInfo info;
    for (std::string* text : {&info.saved_by, &info.date, &info.time, &info.comment})
      *text = read_archive_text(in);
    tail.version_info = std::move(info);
  }
  if (in.ok() && in.remaining() > 0) {
    if (in.remaining() < number_size)
      return std::nullopt;
    tail.device_type = in.u32();
  }
  if (in.ok() && in.remaining() > 0)
    tail.device_version = read_archive_text(in);
  // One check covers all the texts above, because a failed read leaves the reader in its failed
  // state.
  if (!in.ok())
    return std::nullopt;
  return tail;
}

// The scratch model keeps its own shapes and disappears when loading ends, so the target needs
// clones.
std::vector<std::unique_ptr<draw::Shape>> copies_of(const draw::DrawModel& model) {
  std::vector<std::unique_ptr<draw::Shape>> copies;
  for (const auto& shape : model.shapes())
    copies.push_back(shape->clone());
  return copies;
}

// Leaves the write lock out, because its values depend on the user's answer; LoadDrawing sets
// them.
void apply_tail(CExtDataModel& model, const DrawingTail& tail) {
  model.set_format_version(tail.format_version);
  if (tail.version_info)
    model.set_version_info(*tail.version_info);
  model.set_device_type(static_cast<std::int32_t>(tail.device_type));
  model.set_device_version(tail.device_version);
}

} // namespace

// Changes the model as well as reading it. The format version is set before the tail because
// write_tail takes it from the model, and the protection is reset only after the tail has recorded
// it. A second call would therefore write a zero lock.
std::vector<std::uint8_t> DrawingFileBytes(CExtDataModel& model) {
  std::vector<std::uint8_t> bytes;
  draw::StreamWriter out(bytes);
  draw::write_drawing(model, out);
  model.set_format_version(std::string(drawing_format_version));
  write_tail(model, out);
  model.set_protection(0, 0);
  model.ClearExportLists();
  return bytes;
}

int SaveDrawing(CExtDataModel& model, const std::string& path) {
  return zov::replace_file(path, DrawingFileBytes(model));
}

LoadOutcome LoadDrawing(CExtDataModel& model, std::span<const std::uint8_t> bytes, WriteLockPrompt& prompt) {
  draw::StreamReader in(bytes.data(), bytes.size());
  // Reading into a scratch model keeps the open drawing intact if the data is refused or the user
  // cancels.
  draw::DrawModel scratch;
  if (const draw::ReadResult read = draw::read_drawing(in, CExtDataModel::shape_classes(), scratch); !read.ok())
    return {LoadStatus::refused, draw::error_text(read)};
  const bool has_tail = in.remaining() > 0;
  std::optional<DrawingTail> tail;
  if (has_tail && !(tail = read_tail(in)))
    return {LoadStatus::refused, zov::load_string(ids::tail_incomplete)};
  WriteLockPrompt::Answer answer = WriteLockPrompt::unlocked;
  // The prompt appears only for a nonzero lock; otherwise the answer stays unlocked.
  if (tail && tail->write_lock != 0 && (answer = prompt.ask(tail->check_value)) == WriteLockPrompt::cancelled)
    return {LoadStatus::cancelled, {}};

  model.replace_content(copies_of(scratch), scratch.settings());
  if (tail)
    apply_tail(model, *tail);
  // A read-only answer can only come from the prompt, so the tail exists wherever it is
  // dereferenced below. With lock 1 and check value 1234, read-only keeps both and turns design
  // mode off; the right password sets both to 0 and turns it on.
  const bool read_only = answer == WriteLockPrompt::read_only;
  model.set_protection(read_only ? static_cast<std::int32_t>(tail->write_lock) : 0,
                       read_only ? static_cast<std::int32_t>(tail->check_value) : 0);
  model.set_design_mode(!read_only);
  model.ClearExportLists();
  // Comes after the content is replaced, so a freshly loaded drawing counts as unmodified.
  model.set_modified_flag(false);
  if (read_only)
    model.notify_observer(read_only_notice);
  return {read_only ? LoadStatus::opened_read_only : LoadStatus::opened, {}};
}

LoadOutcome OpenDrawing(CExtDataModel& model, const std::string& path, WriteLockPrompt& prompt) {
  const zov::file_bytes file = zov::read_regular_file(path, max_drawing_file_size);
  LoadOutcome outcome;
  if (file.error != 0) {
    outcome.message = zov::fill_placeholders(zov::load_string(ids::file_unreadable), {path, std::strerror(file.error)});
  } else {
    // Only reinterprets the bytes without copying them, so the file buffer must live until
    // LoadDrawing returns.
    const auto* data = reinterpret_cast<const std::uint8_t*>(file.bytes.data());
    outcome = LoadDrawing(model, {data, file.bytes.size()}, prompt);
  }
  // A cancelled load shows no message, since the user chose it.
  if (outcome.status == LoadStatus::refused)
    zov::message_box(outcome.message, "", zov::mb::Ok | zov::mb::IconWarning);
  return outcome;
}

// The error must be an errno value, as strerror turns it into text.
void report_unwritable(const std::string& path, int error) {
  zov::message_box(zov::fill_placeholders(zov::load_string(ids::file_unwritable), {path, std::strerror(error)}), "",
                   zov::mb::Ok | zov::mb::IconError);
}

} // namespace pentrix
