/*
 * Keeps the shapes and settings of a drawing and makes edits to them undoable. An edit is carried
 * out first and then handed to record as an Action, which goes on the undo history and empties the
 * redo history; undo and redo pass that action from one to the other. Actions name shapes by id,
 * and find turns an id into a shape through two tables that index and unindex must keep in step
 * with m_shapes. A shape outside the drawing is owned by the action that can bring it back.
 * Observers are told once a change is in place, and NameSet supplies names that are not yet taken.
 */
#include "editor/draw/draw_model.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cctype>
#include <unordered_map>
#include <utility>

namespace draw {

// One step of the undo and redo histories.
class Action {
public:
  virtual ~Action() = default;
  virtual void undo(DrawModel& model) = 0;
  virtual void redo(DrawModel& model) = 0;
};

namespace {

// Every shape of a tree, the root first.
template <class Visit>
void visit_tree(Shape& shape, Visit&& visit) {
  visit(shape);
  for (Shape* child : shape.children())
    visit_tree(*child, visit);
}

} // namespace

// Folds all 256 byte values once, so that hashing and comparing a name cost one table look-up per
// byte. The folding goes byte by byte and follows the C locale in force when the set is made.
NameSet::Folded::Folded(Case compare) {
  for (int c = 0; c < 256; ++c)
    m_fold[static_cast<std::size_t>(c)] = static_cast<unsigned char>(compare == ignoring_case ? std::tolower(c) : c);
}

std::size_t NameSet::Folded::operator()(std::string_view text) const {
  std::uint64_t hash = 14695981039346656037ull; // FNV-1a, its bits mixed at the end
  // The cast matters: where char is signed, a byte above 127 would otherwise give a negative index
  // into the table.
  for (char c : text)
    hash = (hash ^ m_fold[static_cast<unsigned char>(c)]) * 1099511628211ull;
  // Slots are chosen by the low bits and only 32 bits are stored, so the high half is folded down
  // into them.
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdull;
  hash ^= hash >> 33;
  return static_cast<std::size_t>(hash);
}

bool NameSet::Folded::operator()(std::string_view a, std::string_view b) const {
  // The sizes are compared first, which also keeps std::equal from reading past the end of b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [this](char x, char y) {
           return m_fold[static_cast<unsigned char>(x)] == m_fold[static_cast<unsigned char>(y)];
         });
}

// The map of counters hashes and compares like the set itself, so when case is ignored "Line" and
// "LINE" share one running number.
NameSet::NameSet(Case compare) : m_folded(compare), m_next(0, Folded(compare), Folded(compare)) {}

// Linear probing: gives the slot that holds the text, or else the empty slot where it belongs. The
// table must not be empty, its size must be a power of two for the mask to work, and one slot must
// be free or the search for a missing name would not end. With 16 slots, hash 18 starts at slot 2.
std::size_t NameSet::slot_of(std::string_view text, std::uint32_t hash) const {
  const std::size_t mask = m_slots.size() - 1;
  std::size_t i = hash & mask;
  // A slot's name is its position in m_names plus one, which leaves 0 to mark an empty slot. The
  // stored hash is compared first, so strings are read only when the hashes agree.
  while (m_slots[i].name != 0 && !(m_slots[i].hash == hash && m_folded(m_names[m_slots[i].name - 1], text)))
    i = (i + 1) & mask;
  return i;
}

// The new size must be a power of two and larger than the number of names. The stored hashes place
// the slots again without reading a name, and as the names are distinct, the first empty slot will
// do.
void NameSet::grow(std::size_t slots) {
  std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(slots));
  const std::size_t mask = slots - 1;
  for (const Slot& slot : old)
    if (slot.name != 0) {
      std::size_t i = slot.hash & mask;
      while (m_slots[i].name != 0)
        i = (i + 1) & mask;
      m_slots[i] = slot;
    }
}

// Before the first add or reserve there are no slots, and slot_of could not compute its mask.
bool NameSet::contains(std::string_view text) const {
  return !m_slots.empty() && m_slots[slot_of(text, static_cast<std::uint32_t>(m_folded(text)))].name != 0;
}

bool NameSet::add(std::string_view text) {
  // At most half of the slots are filled, which keeps the probes short and leaves slot_of an empty
  // slot to stop at. With 16 slots the ninth name asks for 18, so the table grows to 32. This
  // comes before slot_of, as growing moves the slots.
  if (2 * (m_names.size() + 1) > m_slots.size())
    grow(std::max<std::size_t>(16, 2 * m_slots.size()));
  const auto hash = static_cast<std::uint32_t>(m_folded(text));
  const std::size_t i = slot_of(text, hash);
  if (m_slots[i].name != 0)
    return false;
  m_names.emplace_back(text);
  m_slots[i] = {hash, static_cast<std::uint32_t>(m_names.size())};
  return true;
}

// Makes room for count names in all, not count more, and never shrinks the table. For 100 names,
// 200 slots are needed and rounded up to 256.
void NameSet::reserve(std::size_t count) {
  m_names.reserve(count);
  if (2 * count > m_slots.size())
    grow(std::bit_ceil(2 * count));
}

std::string NameSet::first_free(std::string_view base) {
  // Numbers below the last one handed out for the base are taken already: a long paste stays
  // linear.
  auto next = m_next.find(base);
  if (next == m_next.end())
    next = m_next.emplace(std::string(base), 1u).first;
  // A reference, so that the loop leaves the number it stopped at in m_next. With "Line1" and
  // "Line2" taken the result is "Line3" and the counter stays at 3; the next call finds 3 taken
  // and gives "Line4".
  unsigned& n = next->second;
  std::string candidate(base);
  char digits[16];
  for (n = std::max(n, 1u);; ++n) {
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    // Cuts off the number tried before, leaving the base alone.
    candidate.resize(base.size());
    candidate.append(digits, end);
    // Adding is the test as well: it fails on a taken name and otherwise reserves the one
    // returned.
    if (add(candidate))
      return candidate;
  }
}

// Keeps a name that is set and still free, and enters it in taken; otherwise the shape gets a
// numbered one. Only the given shape is renamed, not its children.
void give_distinct_name(Shape& shape, NameSet& taken) {
  std::string& name = shape.props().name;
  if (!name.empty() && taken.add(name))
    return;
  // The name without its running number, so that "Breaker1" taken gives the next free one.
  std::string_view base = std::string_view(name).substr(0, name.find_last_not_of("0123456789") + 1);
  // An empty name or one of digits only, such as "12", leaves no base: find_last_not_of gives
  // npos, and adding 1 wraps it to 0. The shape's type then supplies the base.
  if (base.empty())
    base = kit_base_name(shape.props().type_id);
  // The base may be a view into this very name, so the result has to be complete before it is
  // assigned.
  name = taken.first_free(base);
}

// What one action tells the observers once: the shape when it changed one, else none.
class ChangeNotice {
public:
  // Keeps just the latest shape, which send uses only when it was the single one added.
  void add(Shape* shape) {
    m_shape = shape;
    ++m_count;
  }
  void send(DrawModel& model) const {
    if (m_count > 0)
      model.notify_observer(notice::shape_changed, m_count == 1 ? m_shape : nullptr);
  }

private:
  Shape* m_shape = nullptr;
  std::size_t m_count = 0;
};

// Shapes entering (insert) or leaving (delete) the model; the shapes outside it are held here.
// Each direction is one pass over the drawing, however many shapes the action names.
class PresenceAction final : public Action {
public:
  struct Entry {
    // The place in m_shapes before any shape of this action left it; take_out refreshes it each
    // time.
    std::size_t index;
    ShapeId id;
    // Set only while the shape is outside the drawing, so null also means that there is nothing to
    // put back.
    std::unique_ptr<Shape> held;
  };
  PresenceAction(bool inserting, std::vector<Entry> entries)
      : m_inserting(inserting), m_entries(std::move(entries)) {}

  void undo(DrawModel& model) override { m_inserting ? take_out(model) : put_back(model); }
  void redo(DrawModel& model) override { m_inserting ? put_back(model) : take_out(model); }

private:
  // Every named shape leaves; each entry keeps the place it had.
  void take_out(DrawModel& model) {
    std::vector<std::unique_ptr<Shape>>& shapes = model.m_shapes;
    // Worked out before the loop, because finding the places reads the ids of shapes that the loop
    // moves away.
    const std::vector<Entry*> leaving = places_of(shapes);
    std::vector<std::unique_ptr<Shape>> kept;
    kept.reserve(shapes.size());
    Shape* last = nullptr;
    std::size_t taken = 0;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      Entry* entry = leaving[i];
      if (!entry) {
        kept.push_back(std::move(shapes[i]));
        continue;
      }
      // The index holds plain pointers; without this, find would still return a shape that has
      // left the drawing.
      model.unindex(*shapes[i]);
      last = shapes[i].get();
      // The place counts the leaving shapes too: taking B and D out of A B C D stores 1 and 3,
      // which is what put_back expects.
      entry->index = i;
      entry->held = std::move(shapes[i]);
      ++taken;
    }
    shapes = std::move(kept);
    // Sent after the list is complete. The shape passed on is still alive, as its entry now owns
    // it.
    if (taken > 0)
      model.notify_observer(notice::shape_removed, taken == 1 ? last : nullptr);
  }

  // By place in the drawing: the entry whose shape stands there and is to leave, or null.
  // While the history is in step with the drawing each shape stands at its entry's place;
  // otherwise the shapes are found by id.
  std::vector<Entry*> places_of(const std::vector<std::unique_ptr<Shape>>& shapes) {
    std::vector<Entry*> places(shapes.size(), nullptr);
    bool in_place = true;
    for (Entry& entry : m_entries) {
      if (entry.held)
        continue;
      // The quick way fails when the place is past the end, claimed by an earlier entry, or
      // occupied by a shape with another id.
      if (entry.index >= shapes.size() || places[entry.index] || shapes[entry.index]->id() != entry.id) {
        in_place = false;
        break;
      }
      places[entry.index] = &entry;
    }
    if (in_place)
      return places;
    std::unordered_map<ShapeId, Entry*> wanted;
    wanted.reserve(m_entries.size());
    for (Entry& entry : m_entries)
      wanted.emplace(entry.id, &entry);
    // Writes every place, so whatever the abandoned quick way left in the table is overwritten.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      const auto it = wanted.find(shapes[i]->id());
      places[i] = it == wanted.end() || it->second->held ? nullptr : it->second;
    }
    return places;
  }

  // The held shapes return to their places, merged in one pass.
  void put_back(DrawModel& model) {
    std::vector<Entry*> back;
    for (Entry& entry : m_entries)
      if (entry.held)
        back.push_back(&entry);
    if (back.empty())
      return;
    // The merge below needs rising places; entries with equal places keep their order.
    std::stable_sort(back.begin(), back.end(), [](const Entry* a, const Entry* b) { return a->index < b->index; });
    Shape* last = back.back()->held.get();
    std::vector<std::unique_ptr<Shape>>& shapes = model.m_shapes;
    std::vector<std::unique_ptr<Shape>> merged;
    merged.reserve(shapes.size() + back.size());
    std::size_t old = 0;
    for (Entry* entry : back) {
      // Fills up with remaining shapes until the entry's place is reached. With A C in the drawing
      // and B, D held for 1 and 3, this gives A, B, C, D. If the shapes run out first, the entry
      // simply follows the last one.
      while (merged.size() < entry->index && old < shapes.size())
        merged.push_back(std::move(shapes[old++]));
      // Indexed before the move, which leaves held null. The pointer stays good, since moving a
      // unique_ptr does not move the shape.
      model.index(*entry->held);
      merged.push_back(std::move(entry->held));
    }
    while (old < shapes.size())
      merged.push_back(std::move(shapes[old++]));
    shapes = std::move(merged);
    model.notify_observer(notice::shape_added, back.size() == 1 ? last : nullptr);
  }

  // Tells which direction redo takes; undo takes the other.
  bool m_inserting;
  std::vector<Entry> m_entries; // ascending by index
};

// Stores the offset and no positions: undo moves the shapes by the opposite offset. Ids that are
// not in the drawing at that moment are passed over.
class MoveAction final : public Action {
public:
  MoveAction(std::vector<ShapeId> ids, std::int32_t dx, std::int32_t dy) : m_ids(std::move(ids)), m_dx(dx), m_dy(dy) {}
  void undo(DrawModel& model) override { apply(model, -m_dx, -m_dy); }
  void redo(DrawModel& model) override { apply(model, m_dx, m_dy); }

  // Static, so that DrawModel::move can do the first move before it builds the action. However
  // many shapes move, one notice is sent.
  static void apply(DrawModel& model, const std::vector<ShapeId>& ids, std::int32_t dx, std::int32_t dy) {
    ChangeNotice changed;
    for (ShapeId id : ids)
      if (Shape* shape = model.find(id)) {
        shape->move_by(dx, dy);
        changed.add(shape);
      }
    changed.send(model);
  }

private:
  void apply(DrawModel& model, std::int32_t dx, std::int32_t dy) { apply(model, m_ids, dx, dy); }

  std::vector<ShapeId> m_ids;
  std::int32_t m_dx;
  std::int32_t m_dy;
};

// The new value is shared by all entries, while each entry keeps the old value of its own shape.
class PropertyAction final : public Action {
public:
  struct Entry {
    ShapeId id;
    PropertyValue old_value;
  };
  PropertyAction(PropertyId property, PropertyValue value, std::vector<Entry> entries)
      : m_property(property), m_value(std::move(value)), m_entries(std::move(entries)) {}

  void undo(DrawModel& model) override {
    ChangeNotice changed;
    for (const Entry& entry : m_entries)
      set(model, entry.id, entry.old_value, changed);
    changed.send(model);
  }
  void redo(DrawModel& model) override {
    ChangeNotice changed;
    for (const Entry& entry : m_entries)
      set(model, entry.id, m_value, changed);
    changed.send(model);
  }

private:
  void set(DrawModel& model, ShapeId id, const PropertyValue& value, ChangeNotice& changed) {
    // Looked up afresh each time, because SwapAction may have put another object under the same
    // id.
    if (Shape* shape = model.find(id)) {
      shape->set_property(m_property, value);
      changed.add(shape);
    }
  }

  PropertyId m_property;
  PropertyValue m_value;
  std::vector<Entry> m_entries;
};

class ModelPropertyAction final : public Action {
public:
  ModelPropertyAction(PropertyId property, PropertyValue old_value, PropertyValue value)
      : m_property(property), m_old(std::move(old_value)), m_value(std::move(value)) {}
  // Goes through apply_model_property, as set_model_property would record a new action and so
  // empty the redo history in the middle of an undo.
  void undo(DrawModel& model) override { model.apply_model_property(m_property, m_old); }
  void redo(DrawModel& model) override { model.apply_model_property(m_property, m_value); }

private:
  PropertyId m_property;
  PropertyValue m_old;
  PropertyValue m_value;
};

// Shapes exchanged in place for copies that carry their ids; undo and redo exchange them again.
class SwapAction final : public Action {
public:
  struct Entry {
    ShapeId id;
    std::unique_ptr<Shape> held;
  };
  explicit SwapAction(std::vector<Entry> entries) : m_entries(std::move(entries)) {}
  void undo(DrawModel& model) override { swap(model); }
  void redo(DrawModel& model) override { swap(model); }

  // One pass over the drawing: each named shape and its held copy change places.
  void swap(DrawModel& model) {
    std::unordered_map<ShapeId, Entry*> wanted;
    for (Entry& entry : m_entries)
      wanted.emplace(entry.id, &entry);
    ChangeNotice changed;
    for (std::unique_ptr<Shape>& shape : model.m_shapes) {
      const auto it = wanted.find(shape->id());
      if (it == wanted.end() || !it->second->held)
        continue;
      // The order matters: both shapes carry the same ids, so taking the old one out of the index
      // after entering the new one would wipe the new entries.
      model.unindex(*shape);
      std::swap(shape, it->second->held);
      model.index(*shape);
      changed.add(shape.get());
    }
    changed.send(model);
  }

private:
  std::vector<Entry> m_entries;
};

// Steps recorded as one action: undone last to first.
class CompoundAction final : public Action {
public:
  explicit CompoundAction(std::vector<std::unique_ptr<Action>> steps) : m_steps(std::move(steps)) {}
  void undo(DrawModel& model) override {
    // Each step saved its places in the drawing as the steps before it had left it, so they only
    // fit again once the later steps are undone.
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it)
      (*it)->undo(model);
  }
  void redo(DrawModel& model) override {
    for (auto& step : m_steps)
      step->redo(model);
  }

private:
  std::vector<std::unique_ptr<Action>> m_steps;
};

namespace {

// Which ids an action names, as a table by id (the model's ids are below its next id): one
// look-up per shape of the drawing costs less than hashing.
class NamedIds {
public:
  // Ids at or above next_id are dropped, as they would lie outside the table. An id given twice
  // just sets its mark twice.
  NamedIds(const std::vector<ShapeId>& ids, ShapeId next_id) : m_named(next_id, false) {
    for (ShapeId id : ids)
      if (id < next_id)
        m_named[id] = true;
  }
  bool operator()(ShapeId id) const { return id < m_named.size() && m_named[id]; }

private:
  std::vector<bool> m_named;
};

// Gives copy the ids of original, shape by shape (a copy has the same tree).
void copy_ids(Shape& original, Shape& copy) {
  copy.set_id(original.id());
  const ShapeChildren from = original.children();
  const ShapeChildren to = copy.children();
  // Stops at the shorter list should the two trees differ after all.
  for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
    copy_ids(*from[i], *to[i]);
}

} // namespace

// Constructor and destructor are defined here, where Action is a complete type, because the
// histories own their actions through unique_ptr.
DrawModel::DrawModel() = default;
DrawModel::~DrawModel() = default;

// m_root_of gives the id of the top-level shape whose tree holds the id, with 0 for an id not in
// the drawing, and m_top gives that shape. For a child 7 in a composite 5, m_root_of[7] is 5 and
// the tree of m_top[5] is searched for 7.
Shape* DrawModel::find(ShapeId id) const {
  if (id == 0 || id >= m_root_of.size())
    return nullptr;
  const ShapeId root_id = m_root_of[id];
  Shape* root = root_id != 0 ? m_top[root_id] : nullptr;
  if (!root || root_id == id) // a top-level shape: found without reading the shape itself
    return root;
  // Inside a composite: its tree is searched, so a child removed from it is not found.
  Shape* found = nullptr;
  // The walk cannot be broken off, so the test on found keeps the first match.
  visit_tree(*root, [&](Shape& s) {
    if (!found && s.id() == id)
      found = &s;
  });
  return found;
}

// The ids must have been assigned before: the tables grow to m_next_id, and the root's id has to
// lie below that.
void DrawModel::index(Shape& root) {
  // Ids are handed out in rising order and never again: the index is a table by id.
  if (m_root_of.size() < m_next_id) {
    m_root_of.resize(m_next_id, 0);
    m_top.resize(m_next_id, nullptr);
  }
  m_top[root.id()] = &root;
  visit_tree(root, [&](Shape& s) {
    if (s.id() < m_root_of.size())
      m_root_of[s.id()] = root.id();
  });
}

// Afterwards find gives null for the root and for each shape now in its tree.
void DrawModel::unindex(Shape& root) {
  if (root.id() < m_top.size())
    m_top[root.id()] = nullptr;
  visit_tree(root, [&](Shape& s) {
    if (s.id() < m_root_of.size())
      m_root_of[s.id()] = 0;
  });
}

// For when m_shapes is exchanged as a whole: starts from cleared tables, so no pointer to an
// earlier shape remains.
void DrawModel::rebuild_index() {
  m_top.assign(m_next_id, nullptr);
  m_root_of.assign(m_next_id, 0);
  for (auto& shape : m_shapes)
    index(*shape);
}

// Asked for each new shape in turn, together with the shapes of the same batch accepted before it;
// here every shape is accepted.
bool DrawModel::accept_new_shape(Shape&, const std::vector<Shape*>&) { return true; }

// Returns the new id, or 0 if the shape was null or not accepted.
ShapeId DrawModel::insert(std::unique_ptr<Shape> shape) {
  std::vector<ShapeId> ids;
  std::vector<std::unique_ptr<Shape>> one;
  one.push_back(std::move(shape));
  return insert_all(std::move(one), &ids) ? ids.front() : 0;
}

// All or nothing: one null or refused shape ends the call before any id is assigned or anything
// recorded, and the whole batch is destroyed with the parameter. New ids are appended to the
// caller's list, which is not cleared.
bool DrawModel::insert_all(std::vector<std::unique_ptr<Shape>> shapes, std::vector<ShapeId>* ids) {
  if (shapes.empty() || std::any_of(shapes.begin(), shapes.end(), [](const auto& s) { return !s; }))
    return false;
  // Named before the check, so that what the check reports carries the names they keep.
  NameSet taken = all_names(shapes.size());
  for (auto& shape : shapes)
    give_distinct_name(*shape, taken);
  std::vector<Shape*> batch;
  batch.reserve(shapes.size());
  for (auto& shape : shapes) {
    if (!accept_new_shape(*shape, batch))
      return false;
    batch.push_back(shape.get());
  }
  std::vector<PresenceAction::Entry> entries;
  entries.reserve(shapes.size());
  if (ids)
    ids->reserve(ids->size() + shapes.size());
  for (auto& shape : shapes) {
    assign_ids(*shape);
    if (ids)
      ids->push_back(shape->id());
    // New shapes go to the end: with 5 in the drawing, two new ones get places 5 and 6. Values in
    // braces are evaluated from left to right, so the id is read before the shape is moved away.
    entries.push_back({m_shapes.size() + entries.size(), shape->id(), std::move(shape)});
  }
  auto action = std::make_unique<PresenceAction>(true, std::move(entries));
  // The first insertion runs the same code as a later redo, so the two cannot drift apart.
  action->redo(*this);
  record(std::move(action));
  return true;
}

// Only top-level shapes are matched; the id of a child inside a composite removes nothing. Walking
// the drawing yields the entries by rising place, whatever the order of the ids.
bool DrawModel::remove(const std::vector<ShapeId>& ids) {
  const NamedIds named(ids, m_next_id);
  std::vector<PresenceAction::Entry> entries;
  entries.reserve(std::min(ids.size(), m_shapes.size()));
  for (std::size_t i = 0; i < m_shapes.size(); ++i)
    if (named(m_shapes[i]->id()))
      entries.push_back({i, m_shapes[i]->id(), nullptr});
  if (entries.empty())
    return false;
  auto action = std::make_unique<PresenceAction>(false, std::move(entries));
  action->redo(*this);
  record(std::move(action));
  return true;
}

bool DrawModel::move(const std::vector<ShapeId>& ids, std::int32_t dx, std::int32_t dy) {
  std::vector<ShapeId> present;
  // Unknown ids are left out, so a move that touches nothing leaves no undo step. Children of
  // composites count as present, because find sees them too.
  for (ShapeId id : ids)
    if (find(id))
      present.push_back(id);
  if (present.empty())
    return false;
  // Has to come before the next line, which moves the list of ids into the action.
  MoveAction::apply(*this, present, dx, dy);
  record(std::make_unique<MoveAction>(std::move(present), dx, dy));
  return true;
}

// Carries the change out but does not record it, so callers can record it alone or as part of a
// compound. Returns null when no shape took the value.
std::unique_ptr<Action> DrawModel::change_property(const std::vector<ShapeId>& ids, PropertyId id,
                                                   const PropertyValue& value) {
  std::vector<PropertyAction::Entry> entries;
  ChangeNotice changed;
  for (ShapeId shape_id : ids) {
    Shape* shape = find(shape_id);
    if (!shape)
      continue;
    std::optional<PropertyValue> old = shape->property(id);
    // A shape without this property, or one that turns the value down, gets no entry, so undo
    // leaves it alone.
    if (old && shape->set_property(id, value)) {
      entries.push_back({shape_id, std::move(*old)});
      changed.add(shape);
    }
  }
  changed.send(*this);
  if (entries.empty())
    return nullptr;
  return std::make_unique<PropertyAction>(id, value, std::move(entries));
}

bool DrawModel::set_property(const std::vector<ShapeId>& ids, PropertyId id, const PropertyValue& value) {
  std::unique_ptr<Action> action = change_property(ids, id, value);
  if (!action)
    return false;
  record(std::move(action));
  return true;
}

// However many properties change, they make a single undo step, though each of them sends its own
// notice.
bool DrawModel::set_properties(const std::vector<ShapeId>& ids,
                               const std::vector<std::pair<PropertyId, PropertyValue>>& values) {
  std::vector<std::unique_ptr<Action>> actions;
  for (const auto& [id, value] : values)
    if (std::unique_ptr<Action> action = change_property(ids, id, value))
      actions.push_back(std::move(action));
  if (actions.empty())
    return false;
  record(std::make_unique<CompoundAction>(std::move(actions)));
  return true;
}

// The change runs on a clone while the original stays in the drawing. The swap then puts the
// clones in, and the action keeps the originals for undo. Only top-level shapes are matched.
bool DrawModel::reshape(const std::vector<ShapeId>& ids, const std::function<void(Shape&)>& change) {
  const NamedIds named(ids, m_next_id);
  std::vector<SwapAction::Entry> entries;
  for (const auto& shape : m_shapes)
    if (named(shape->id())) {
      std::unique_ptr<Shape> copy = shape->clone();
      // Done before the change, while both trees still match shape by shape.
      copy_ids(*shape, *copy);
      change(*copy);
      entries.push_back({shape->id(), std::move(copy)});
    }
  if (entries.empty())
    return false;
  auto action = std::make_unique<SwapAction>(std::move(entries));
  action->redo(*this);
  record(std::move(action));
  return true;
}

// The replacements stand together where the first removed shape stood: removing places 2 and 5 for
// three new shapes puts these at 2, 3 and 4. Without replacements the second step does nothing,
// and the call amounts to a removal.
bool DrawModel::replace(const std::vector<ShapeId>& ids, std::vector<std::unique_ptr<Shape>> replacements,
                        std::vector<ShapeId>* new_ids) {
  const NamedIds named(ids, m_next_id);
  std::vector<PresenceAction::Entry> removed;
  for (std::size_t i = 0; i < m_shapes.size(); ++i)
    if (named(m_shapes[i]->id()))
      removed.push_back({i, m_shapes[i]->id(), nullptr});
  if (removed.empty() || std::any_of(replacements.begin(), replacements.end(), [](const auto& s) { return !s; }))
    return false;
  // Read now, as the list is moved into the action below.
  const std::size_t first = removed.front().index;
  std::vector<std::unique_ptr<Action>> steps;
  steps.push_back(std::make_unique<PresenceAction>(false, std::move(removed)));
  // Carried out at once, because the places of the new shapes count in the drawing without the
  // removed ones.
  steps.back()->redo(*this);
  std::vector<PresenceAction::Entry> inserted;
  for (auto& shape : replacements) {
    assign_ids(*shape);
    if (new_ids)
      new_ids->push_back(shape->id());
    inserted.push_back({first + inserted.size(), shape->id(), std::move(shape)});
  }
  steps.push_back(std::make_unique<PresenceAction>(true, std::move(inserted)));
  steps.back()->redo(*this);
  record(std::make_unique<CompoundAction>(std::move(steps)));
  return true;
}

// No value means that the id is not a property of the model, which the setters below take as a
// refusal.
std::optional<PropertyValue> DrawModel::model_property(PropertyId id) const {
  const Margins& m = m_settings.margins;
  switch (id) {
  case PropertyId::model_caption: return PropertyValue(m_settings.caption);
  case PropertyId::margin_left: return PropertyValue(m.left);
  case PropertyId::margin_top: return PropertyValue(m.top);
  case PropertyId::margin_right: return PropertyValue(m.right);
  case PropertyId::margin_bottom: return PropertyValue(m.bottom);
  default: return std::nullopt;
  }
}

// Changes the setting without recording it, which is why undo and redo can use it. The caption
// takes a string and the margins an integer; any other type or id returns false, with nothing
// changed and no notice.
bool DrawModel::apply_model_property(PropertyId id, const PropertyValue& value) {
  if (id == PropertyId::model_caption) {
    if (!std::holds_alternative<std::string>(value))
      return false;
    m_settings.caption = std::get<std::string>(value);
  } else {
    if (!std::holds_alternative<std::int32_t>(value))
      return false;
    const std::int32_t v = std::get<std::int32_t>(value);
    Margins& m = m_settings.margins;
    switch (id) {
    case PropertyId::margin_left: m.left = v; break;
    case PropertyId::margin_top: m.top = v; break;
    case PropertyId::margin_right: m.right = v; break;
    case PropertyId::margin_bottom: m.bottom = v; break;
    default: return false;
    }
  }
  notify_observer(notice::settings_changed);
  return true;
}

bool DrawModel::set_model_property(PropertyId id, const PropertyValue& value) {
  std::optional<PropertyValue> old = model_property(id);
  if (!old || !apply_model_property(id, value))
    return false;
  record(std::make_unique<ModelPropertyAction>(id, std::move(*old), value));
  return true;
}

bool DrawModel::set_model_properties(const std::vector<std::pair<PropertyId, PropertyValue>>& values) {
  std::vector<std::unique_ptr<Action>> steps;
  for (const auto& [id, value] : values) {
    // Read anew for each pair, so a property listed twice undoes correctly: a left margin of 10
    // set to 20 and then 30 stores 10 and 20, and undoing backwards ends at 10.
    std::optional<PropertyValue> old = model_property(id);
    // Pairs that change nothing or do not fit are skipped one by one; the others still take
    // effect.
    if (!old || *old == value || !apply_model_property(id, value))
      continue;
    steps.push_back(std::make_unique<ModelPropertyAction>(id, std::move(*old), value));
  }
  if (steps.empty())
    return false;
  record(std::make_unique<CompoundAction>(std::move(steps)));
  return true;
}

// Expects an action that has already been carried out. The redo history goes, because its actions
// were made for a drawing without this change.
void DrawModel::record(std::unique_ptr<Action> action) {
  m_undo.push_back(std::move(action));
  trim(m_undo, m_max_undo);
  m_redo.clear();
  set_modified_flag(true);
}

// The oldest actions are at the front. Dropping one also destroys the shapes it holds. The limit
// must not be negative, as the cast would turn it into a huge number; the setters see to that.
void DrawModel::trim(std::deque<std::unique_ptr<Action>>& history, int max) {
  while (history.size() > static_cast<std::size_t>(max))
    history.pop_front();
}

bool DrawModel::undo() {
  if (m_undo.empty())
    return false;
  // Taken off the history before it runs, so during its notices it is in neither history.
  std::unique_ptr<Action> action = std::move(m_undo.back());
  m_undo.pop_back();
  action->undo(*this);
  m_redo.push_back(std::move(action));
  trim(m_redo, m_max_redo);
  set_modified_flag(true);
  return true;
}

bool DrawModel::redo() {
  if (m_redo.empty())
    return false;
  std::unique_ptr<Action> action = std::move(m_redo.back());
  m_redo.pop_back();
  action->redo(*this);
  // Pushed directly and not through record, which would discard the actions still waiting to be
  // redone.
  m_undo.push_back(std::move(action));
  trim(m_undo, m_max_undo);
  set_modified_flag(true);
  return true;
}

// A negative count becomes 0, which keeps no actions at all. A lower limit takes effect at once.
void DrawModel::set_max_undo_action_count(int count) {
  m_max_undo = std::max(0, count);
  trim(m_undo, m_max_undo);
}

void DrawModel::set_max_redo_action_count(int count) {
  m_max_redo = std::max(0, count);
  trim(m_redo, m_max_redo);
}

void DrawModel::clear_undo_history() {
  m_undo.clear();
  m_redo.clear();
}

// The histories go first, since their actions name shapes that are about to vanish. The settings
// stay, and ids go on counting from where they were.
void DrawModel::reset_content() {
  clear_undo_history();
  m_shapes.clear();
  // Must precede the notice, or an observer calling find could be given a pointer to a destroyed
  // shape.
  rebuild_index();
  notify_observer(notice::content_reset);
}

void DrawModel::replace_content(std::vector<std::unique_ptr<Shape>> shapes, const ModelSettings& settings) {
  clear_undo_history();
  m_shapes = std::move(shapes);
  // Names a drawing stored twice (older drawings have them) are made distinct: shapes are
  // found by name.
  NameSet taken;
  taken.reserve(m_shapes.size());
  // The first shape with a name keeps it: "Valve", "Valve", "Valve1" become "Valve", "Valve1",
  // "Valve2". All shapes get new ids, whatever ids they came with.
  for (auto& shape : m_shapes) {
    assign_ids(*shape);
    give_distinct_name(*shape, taken);
  }
  rebuild_index();
  m_settings = settings;
  // Set directly, so the only notice sent is the one for the new content.
  m_modified = false;
  notify_observer(notice::content_reset);
}

void DrawModel::set_modified_flag(bool modified) {
  if (m_modified == modified)
    return;
  m_modified = modified;
  notify_observer(notice::modified_changed);
}

// Like the setters down to set_caption, this takes effect at once and leaves no undo step; for
// margins and caption, set_model_property is the way that records one.
void DrawModel::set_page(const Rect& page) {
  m_settings.page = page.normalized();
  notify_observer(notice::settings_changed);
}

void DrawModel::set_margins(const Margins& margins) {
  m_settings.margins = margins;
  notify_observer(notice::settings_changed);
}

// A step of 0, which negative values become, turns snapping off along that axis.
void DrawModel::set_grid(std::int32_t x, std::int32_t y) {
  m_settings.grid_x = std::max(0, x);
  m_settings.grid_y = std::max(0, y);
  notify_observer(notice::settings_changed);
}

void DrawModel::set_snap_to_grid(bool on) {
  m_settings.snap_to_grid = on;
  notify_observer(notice::settings_changed);
}

void DrawModel::set_caption(std::string caption) {
  m_settings.caption = std::move(caption);
  notify_observer(notice::settings_changed);
}

Point DrawModel::snap(Point p) const {
  if (!m_settings.snap_to_grid)
    return p;
  auto to_grid = [](std::int32_t v, std::int32_t step) {
    // Rounds to the nearest multiple, with halves going away from zero: for a step of 10, 14 gives
    // 10, 15 gives 20 and -15 gives -20.
    return step > 0 ? static_cast<std::int32_t>(std::lround(static_cast<double>(v) / step)) * step : v;
  };
  return {to_grid(p.x, m_settings.grid_x), to_grid(p.y, m_settings.grid_y)};
}

// Null is ignored, and so is an observer already registered, which is therefore told just once per
// notice. The model does not own its observers.
void DrawModel::add_observer(ModelObserver* observer) {
  if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
    m_observers.push_back(observer);
}

void DrawModel::remove_observer(ModelObserver* observer) { std::erase(m_observers, observer); }

void DrawModel::notify_observer(int code, Shape* shape) {
  // A copy: an observer may unregister while it is told.
  const std::vector<ModelObserver*> observers = m_observers;
  for (ModelObserver* observer : observers)
    observer->on_model_notice(code, shape);
}

// A number is appended even if the base itself is free. The name is not reserved: until a shape
// carries it, a second call gives the same one.
std::string DrawModel::unique_name(const std::string& base) const {
  NameSet taken = all_names(0);
  return taken.first_free(base);
}

// Captions are compared exactly, so "Pump1" does not block "pump1".
std::string DrawModel::unique_caption(const std::string& base) const {
  NameSet taken(NameSet::exact);
  for (const auto& shape : m_shapes)
    visit_tree(*shape, [&](Shape& s) { taken.add(s.props().caption); });
  return taken.first_free(base);
}

// Collects the names of children as well. The first walk only counts, so that the table is sized
// once, with room for the further names the caller means to add.
NameSet DrawModel::all_names(std::size_t more) const {
  std::size_t count = more;
  for (const auto& shape : m_shapes)
    visit_tree(*shape, [&](Shape&) { ++count; });
  NameSet taken;
  taken.reserve(count);
  for (const auto& shape : m_shapes)
    visit_tree(*shape, [&](Shape& s) { taken.add(s.props().name); });
  return taken;
}

// Overwrites any ids the tree had; the root gets the lowest and its children higher ones. The
// shape can be found only after index has entered it.
void DrawModel::assign_ids(Shape& shape) {
  visit_tree(shape, [this](Shape& s) { s.set_id(m_next_id++); });
}

} // namespace draw
