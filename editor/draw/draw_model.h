#pragma once
// The drawing model: the shapes of one drawing in drawing order, the page with its margins
// and grid, the design mode, the modified flag, the observers, and the undo and redo
// histories of insert, delete, move and property actions. Actions name shapes by id, so an
// action stays valid while the shapes it names move in and out of the model.

#include "editor/draw/property.h"
#include "editor/draw/shape.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace draw {

// Notices to the observers; codes from 1000 up are the program's own.
namespace notice {
inline constexpr int shape_added = 1;
inline constexpr int shape_removed = 2;
inline constexpr int shape_changed = 3;
inline constexpr int modified_changed = 4;
inline constexpr int content_reset = 5;
inline constexpr int settings_changed = 6;
} // namespace notice

class ModelObserver {
public:
  virtual ~ModelObserver() = default;
  // shape: the shape concerned, or null.
  virtual void on_model_notice(int code, Shape* shape) = 0;
};

struct Margins {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend bool operator==(const Margins&, const Margins&) = default;
};

// The page of a relay's panel display, in page units.
inline constexpr std::int32_t page_width = 128;
inline constexpr std::int32_t page_height = 240;

// What the drawing stores of the model besides its shapes.
struct ModelSettings {
  std::string caption;
  Rect page{0, 0, page_width, page_height};
  Margins margins;
  std::int32_t grid_x = 5;
  std::int32_t grid_y = 5;
  bool snap_to_grid = false;
  friend bool operator==(const ModelSettings&, const ModelSettings&) = default;
};

// Names (or captions) taken in a drawing, and the lowest free running number for a base.
// Names compare without regard to case, as the device library finds symbols by name.
class NameSet {
public:
  enum Case { ignoring_case, exact };
  explicit NameSet(Case compare = ignoring_case);
  bool contains(std::string_view text) const;
  // Takes text; false when it was taken already.
  bool add(std::string_view text);
  // Room for count names, so that filling the set does not grow it step by step.
  void reserve(std::size_t count);
  // base followed by the lowest running number from 1 not taken; the answer is taken then.
  std::string first_free(std::string_view base);

private:
  // Hash and equality of texts as the set compares them: each byte through the fold table
  // (the locale's lower case, or itself), without a copy of the text. The set is a table of
  // its own (no node per name): an insertion of thousands of shapes looks names up often.
  class Folded {
  public:
    using is_transparent = void;
    explicit Folded(Case compare);
    std::size_t operator()(std::string_view text) const;
    bool operator()(std::string_view a, std::string_view b) const;

  private:
    std::array<unsigned char, 256> m_fold;
  };

  // A place of the open-addressed table: the hash of a name and its number in m_names from 1
  // (0: free).
  struct Slot {
    std::uint32_t hash = 0; // the low half of the name's hash
    std::uint32_t name = 0;
  };
  // The slot that holds text, or the free one where it would go.
  std::size_t slot_of(std::string_view text, std::uint32_t hash) const;
  void grow(std::size_t slots);

  Folded m_folded;
  std::vector<std::string> m_names; // the names taken, in the order they came
  std::vector<Slot> m_slots;        // a power of two, at most half of it used
  std::unordered_map<std::string, unsigned, Folded, Folded> m_next;
};

// Keeps the shape's name when it is not empty and not taken; otherwise it gets its name
// without the running number (or its kind's base name) with the lowest free number. The
// name is taken then.
void give_distinct_name(Shape& shape, NameSet& taken);

class Action;

class DrawModel {
public:
  static constexpr int default_history = 40;

  DrawModel();
  virtual ~DrawModel();
  DrawModel(const DrawModel&) = delete;
  DrawModel& operator=(const DrawModel&) = delete;

  // Content, top level in drawing order.
  const std::vector<std::unique_ptr<Shape>>& shapes() const { return m_shapes; }
  // A shape at any depth by id; null when it is not in the model.
  Shape* find(ShapeId id) const;

  // Inserts one shape as an undoable action after the new-shape check; answers its id, or 0
  // when the check refused it (the shape is then destroyed, nothing changed).
  ShapeId insert(std::unique_ptr<Shape> shape);
  // Inserts shapes (a paste or a drop) as one undoable action: every shape is checked before
  // any is inserted, and when one is refused none is (false, the model unchanged). A shape
  // whose name another shape of the drawing (or of the batch) has, or with no name, gets a
  // free one first.
  bool insert_all(std::vector<std::unique_ptr<Shape>> shapes, std::vector<ShapeId>* ids = nullptr);
  // Deletes top-level shapes as one undoable action; false when none of the ids is there.
  bool remove(const std::vector<ShapeId>& ids);
  // Moves shapes (at any depth) as one undoable action.
  bool move(const std::vector<ShapeId>& ids, std::int32_t dx, std::int32_t dy);
  // Sets a property of shapes as one undoable action; false when no shape named has it.
  bool set_property(const std::vector<ShapeId>& ids, PropertyId id, const PropertyValue& value);
  // Sets several properties of shapes as one undoable action (a dialog's result); false when
  // no shape named has any of them.
  bool set_properties(const std::vector<ShapeId>& ids, const std::vector<std::pair<PropertyId, PropertyValue>>& values);
  // Changes top-level shapes in place as one undoable action (turning, resizing): change runs
  // on a copy of each shape, which takes the shape's place and ids; undo puts the shape back.
  bool reshape(const std::vector<ShapeId>& ids, const std::function<void(Shape&)>& change);
  // Replaces top-level shapes by others as one undoable action (grouping and ungrouping): the
  // replacements stand where the first replaced shape stood and get new ids. No new-shape
  // check runs: they are made of shapes the drawing held.
  bool replace(const std::vector<ShapeId>& ids, std::vector<std::unique_ptr<Shape>> replacements,
               std::vector<ShapeId>* new_ids = nullptr);
  // Model properties: the caption and the margins, as one undoable action.
  bool set_model_property(PropertyId id, const PropertyValue& value);
  // Several model properties (a dialog's result) as one undoable action of those that change;
  // false when none changes.
  bool set_model_properties(const std::vector<std::pair<PropertyId, PropertyValue>>& values);
  std::optional<PropertyValue> model_property(PropertyId id) const;

  // Undo and redo.
  bool can_undo() const { return !m_undo.empty(); }
  bool can_redo() const { return !m_redo.empty(); }
  bool undo();
  bool redo();
  void set_max_undo_action_count(int count);
  void set_max_redo_action_count(int count);
  void clear_undo_history();

  // Removes every shape and both histories; settings stay.
  void reset_content();
  // Replaces content and settings at once (a drawing read); clears the histories. A name
  // held by an earlier shape of the content is replaced by a free one.
  void replace_content(std::vector<std::unique_ptr<Shape>> shapes, const ModelSettings& settings);

  bool is_modified() const { return m_modified; }
  void set_modified_flag(bool modified = true);
  bool design_mode() const { return m_design_mode; }
  void set_design_mode(bool on) { m_design_mode = on; }

  const ModelSettings& settings() const { return m_settings; }
  void set_page(const Rect& page);
  void set_margins(const Margins& margins);
  void set_grid(std::int32_t x, std::int32_t y);
  void set_snap_to_grid(bool on);
  void set_caption(std::string caption);
  // The nearest grid point while snapping is on, else p.
  Point snap(Point p) const;

  void add_observer(ModelObserver* observer);
  void remove_observer(ModelObserver* observer);
  void notify_observer(int code, Shape* shape = nullptr);

  // base followed by the lowest running number from 1 that no shape's name (caption) has;
  // names compare without regard to case.
  std::string unique_name(const std::string& base) const;
  std::string unique_caption(const std::string& base) const;

protected:
  // The check of every shape before it enters the model; false refuses it. Batch holds the
  // shapes of the same insertion checked before it (a paste of several symbols).
  virtual bool accept_new_shape(Shape& shape, const std::vector<Shape*>& batch);

private:
  friend class PresenceAction;
  friend class MoveAction;
  friend class PropertyAction;
  friend class ModelPropertyAction;
  friend class SwapAction;

  void record(std::unique_ptr<Action> action);
  // Sets the property and answers its action, or null when no shape named has it.
  std::unique_ptr<Action> change_property(const std::vector<ShapeId>& ids, PropertyId id, const PropertyValue& value);
  void assign_ids(Shape& shape);
  // Every name of the drawing, with room for more.
  NameSet all_names(std::size_t more) const;
  // The index by id: every id of a top-level shape's tree leads to that shape.
  void index(Shape& root);
  void unindex(Shape& root);
  void rebuild_index();
  bool apply_model_property(PropertyId id, const PropertyValue& value);
  static void trim(std::deque<std::unique_ptr<Action>>& history, int max);

  std::vector<std::unique_ptr<Shape>> m_shapes;
  std::vector<ShapeId> m_root_of; // by id: the id of its top-level shape, 0 when out
  std::vector<Shape*> m_top;      // by id: the top-level shape, null when out
  ModelSettings m_settings;
  bool m_modified = false;
  bool m_design_mode = true;
  ShapeId m_next_id = 1;
  std::vector<ModelObserver*> m_observers;
  std::deque<std::unique_ptr<Action>> m_undo;
  std::deque<std::unique_ptr<Action>> m_redo;
  int m_max_undo = default_history;
  int m_max_redo = default_history;
};

} // namespace draw
