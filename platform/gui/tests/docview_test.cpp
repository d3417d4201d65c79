// Document templates by class name, documents with their views and close hooks, MDI
// activation and the document manager a plug-in installs.

#include "platform/gui/child_frame.h"
#include "platform/gui/class_registry.h"
#include "platform/gui/doc_manager.h"
#include "platform/gui/doc_template.h"
#include "platform/gui/document.h"
#include "platform/gui/mdi_frame.h"
#include "platform/gui/resource_chain.h"
#include "platform/gui/resource_provider.h"
#include "platform/gui/sdi_frame.h"
#include "platform/gui/view.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QMdiArea>

#include <gtest/gtest.h>

#include <memory>

using namespace zov::gui;
using namespace zov::gui::testing;

namespace {

// Runs templates, documents and frames on small test classes, with global flags and a live count
// through which a test steers and watches documents it does not construct itself. The fixture
// shows a main MDI frame, installs a manager and adds a template; the tests open documents through
// a template and compare titles, frames, views and counts. Closed frames go through Qt's deferred
// deletion, so flush_deletes comes before a check that they are gone.
int g_documents_alive = 0;
bool g_refuse_new = false;
bool g_refuse_close = false;

class TestDoc : public Document {
public:
  TestDoc() { ++g_documents_alive; }
  ~TestDoc() override { --g_documents_alive; }
  bool on_new_document() override { return !g_refuse_new && Document::on_new_document(); }
  // Returning false vetoes a close: the frame's close() then answers false and the document stays
  // alive.
  bool save_modified() override { return !g_refuse_close; }
};

class TestView : public View {
public:
  int initial_updates = 0;
  std::vector<bool> activations;
  void on_initial_update() override { ++initial_updates; }
  void on_activate_view(bool activate, View* activated, View* deactivated) override {
    activations.push_back(activate);
    View::on_activate_view(activate, activated, deactivated);
  }
};

const ClassRegistration<Document, TestDoc> g_doc("c_test_doc");
const ClassRegistration<View, TestView> g_view("c_test_view");

constexpr int TemplateId = 126;

struct DocView : ::testing::Test {
  void SetUp() override {
    test_app();
    // Newline-separated fields. The name in them plus a running number gives the titles Halvane1
    // and Halvane2; template 128, which has no such string, gives Untitled.
    strings.add(TemplateId, "\nHalvane\nHalvane\n\n\n");
    ResourceChain::add(&strings);
    frame = std::make_unique<MdiFrame>();
    frame->resize(800, 600);
    test_app().set_main_window(frame.get());
    ASSERT_TRUE(show_active(*frame));
    manager = std::make_unique<DocManager>();
    // Must come before add_doc_template, which puts the template into whichever manager is
    // installed at that moment.
    previous = DocManager::install(manager.get());
    doc_template = &test_app().add_doc_template(std::make_unique<DocTemplate>(TemplateId, "c_test_doc", "ChildFrame", "c_test_view"));
  }
  void TearDown() override {
    // These globals outlive the fixture; left set, they would make documents of later tests refuse
    // to open or close.
    g_refuse_new = g_refuse_close = false;
    manager.reset();
    DocManager::install(previous);
    frame.reset();
    flush_deletes();
    // The chain was given the address of a fixture member, so it has to be taken out before the
    // fixture is destroyed.
    ResourceChain::remove(&strings);
  }
  static TestView* view_of(Document* doc) { return static_cast<TestView*>(doc->first_view()); }
  static ChildFrame* frame_of(Document* doc) { return dynamic_cast<ChildFrame*>(doc->first_view()->parent_frame()); }

  StringTable strings;
  std::unique_ptr<MdiFrame> frame;
  std::unique_ptr<DocManager> manager;
  DocManager* previous = nullptr;
  // Borrowed: ownership was moved away in SetUp, and the template goes with its manager.
  DocTemplate* doc_template = nullptr;
};

TEST_F(DocView, ATemplateMakesDocumentFrameAndViewByClassName) {
  Document* first = doc_template->open_document_file("");
  Document* second = doc_template->open_document_file("");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(dynamic_cast<TestDoc*>(first), nullptr);
  EXPECT_EQ(first->title(), "Halvane1");
  EXPECT_EQ(second->title(), "Halvane2");
  EXPECT_EQ(frame_of(second)->windowTitle(), "Halvane2");
  EXPECT_EQ(view_of(first)->initial_updates, 1);
  EXPECT_EQ(frame->child_frames().size(), 2u);
  EXPECT_EQ(frame->active_child(), frame_of(second));
  EXPECT_EQ(frame->active_frame()->active_view(), second->first_view());
  EXPECT_EQ(doc_template->documents(), (std::vector<Document*>{first, second}));
  EXPECT_EQ(manager->documents().size(), 2u);
}

TEST_F(DocView, ActivationTellsTheOldAndTheNewView) {
  Document* first = doc_template->open_document_file("");
  Document* second = doc_template->open_document_file("");
  // Opening already activated views, so those entries are dropped; after the switch each list
  // holds exactly one flag.
  view_of(first)->activations.clear();
  view_of(second)->activations.clear();
  frame_of(first)->activate();
  process_pending();
  EXPECT_EQ(frame->active_child(), frame_of(first));
  EXPECT_EQ(view_of(first)->activations, std::vector<bool>{true});
  EXPECT_EQ(view_of(second)->activations, std::vector<bool>{false});
}

TEST_F(DocView, UnknownClassesAndARefusedNewDocumentLeaveNothingBehind) {
  DocTemplate& unknown_view = manager->add_template(std::make_unique<DocTemplate>(TemplateId, "c_test_doc", "ChildFrame", "c_missing_view"));
  DocTemplate& unknown_doc = manager->add_template(std::make_unique<DocTemplate>(TemplateId, "c_missing_doc", "ChildFrame", "c_test_view"));
  // The document class does resolve here, so a document created before the view class turns out to
  // be missing must be destroyed again for the live count to end at 0.
  EXPECT_EQ(unknown_view.open_document_file(""), nullptr);
  EXPECT_EQ(unknown_doc.open_document_file(""), nullptr);
  g_refuse_new = true;
  EXPECT_EQ(doc_template->open_document_file(""), nullptr);
  flush_deletes();
  EXPECT_EQ(g_documents_alive, 0);
  EXPECT_TRUE(frame->child_frames().empty());
  EXPECT_TRUE(manager->documents().empty());
}

TEST_F(DocView, ClosingTheLastFrameClosesTheDocumentAndRunsItsHooks) {
  Document* doc = doc_template->open_document_file("");
  // A second frame on the same document turns the titles into Halvane1:1 and Halvane1:2; once a
  // single frame is left, the suffix disappears.
  ChildFrame* extra = doc_template->create_new_frame(*doc, frame_of(doc));
  ASSERT_NE(extra, nullptr);
  doc_template->initial_update_frame(*extra, *doc, true);
  EXPECT_EQ(frame_of(doc)->windowTitle(), "Halvane1:1");
  EXPECT_EQ(extra->windowTitle(), "Halvane1:2");
  int hooks = 0;
  // Runs while the document can still be read, and once per document, not per frame: closing the
  // extra frame leaves hooks at 0, closing the last one makes it 1.
  doc->add_close_hook([&](Document& d) {
    ++hooks;
    EXPECT_EQ(d.title(), "Halvane1");
  });

  extra->close();
  flush_deletes();
  ASSERT_EQ(g_documents_alive, 1);
  EXPECT_EQ(doc->views().size(), 1u);
  EXPECT_EQ(frame_of(doc)->windowTitle(), "Halvane1");
  EXPECT_EQ(hooks, 0);

  frame_of(doc)->close();
  flush_deletes();
  EXPECT_EQ(g_documents_alive, 0);
  EXPECT_EQ(hooks, 1);
  EXPECT_TRUE(doc_template->documents().empty());
}

TEST_F(DocView, ADocumentThatRefusesKeepsItsLastFrameOpen) {
  Document* doc = doc_template->open_document_file("");
  g_refuse_close = true;
  EXPECT_FALSE(frame_of(doc)->close());
  flush_deletes();
  EXPECT_EQ(g_documents_alive, 1);
  g_refuse_close = false;
}

TEST_F(DocView, ClosingADocumentClosesEveryFrameOfIt) {
  Document* doc = doc_template->open_document_file("");
  doc_template->initial_update_frame(*doc_template->create_new_frame(*doc, nullptr), *doc, true);
  ASSERT_EQ(frame->child_frames().size(), 2u);
  doc->on_close_document();
  // The document is gone as soon as on_close_document returns, so doc dangles from here on; the
  // check for its frames waits for the deferred deletions.
  EXPECT_EQ(g_documents_alive, 0);
  flush_deletes();
  EXPECT_TRUE(frame->child_frames().empty());
}

TEST_F(DocView, APlugInManagerHoldsItsTemplatesAndGivesTheHostsBack) {
  auto plugin = std::make_unique<DocManager>();
  DocManager* host = DocManager::install(plugin.get());
  EXPECT_EQ(host, manager.get());
  DocTemplate& t = test_app().add_doc_template(std::make_unique<DocTemplate>(128, "c_test_doc", "ChildFrame", "c_test_view"));
  EXPECT_EQ(plugin->templates(), std::vector<DocTemplate*>{&t});
  ASSERT_NE(t.open_document_file(""), nullptr);
  EXPECT_EQ(t.documents().front()->title(), "Untitled"); // no document string 128
  // The host goes back in before the reset, so current() does not point at the plug-in's manager
  // while that is destroyed.
  DocManager::install(host);
  plugin.reset(); // log-out: the plug-in's templates and documents go
  flush_deletes();
  EXPECT_EQ(g_documents_alive, 0);
  EXPECT_EQ(DocManager::current(), manager.get());
  EXPECT_TRUE(frame->child_frames().empty());
}

TEST(SdiFrame, OneViewFillsTheFrameAndIsItsActiveView) {
  test_app();
  SdiFrame frame;
  // Not deleted here: as the central widget of a Qt main window the view belongs to the frame,
  // which deletes it when the test ends.
  auto* view = new TestView;
  frame.set_view(view);
  EXPECT_EQ(frame.centralWidget(), view);
  EXPECT_EQ(frame.view(), view);
  EXPECT_EQ(frame.active_view(), view);
  EXPECT_EQ(frame.active_frame(), &frame);
  EXPECT_EQ(view->parent_frame(), &frame);
  frame.initial_update_frame(nullptr, true);
  EXPECT_EQ(view->initial_updates, 1);
  EXPECT_TRUE(frame.isVisible());
}

} // namespace
