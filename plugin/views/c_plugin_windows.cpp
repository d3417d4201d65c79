/*
 * Ties the plug-in's window classes and document templates to the lifetime of one object.
 * Construction registers the classes first, then installs m_templates and keeps the pointer that
 * was installed before. Destruction puts that pointer back and removes the templates; the
 * registrations go last, since m_classes is declared first and members are destroyed in reverse
 * order.
 */
#include "plugin/views/c_plugin_windows.h"

#include "platform/gui/class_registry.h"
#include "plugin/views/c_doc_allg_para.h"
#include "plugin/views/c_doc_logik_rangierung.h"
#include "plugin/views/c_doc_relais_rangierung.h"
#include "plugin/views/c_view_akt_mess.h"
#include "plugin/views/c_view_allg_para.h"
#include "plugin/views/c_view_dig_io.h"
#include "plugin/views/c_view_logik.h"
#include "plugin/views/c_view_logik_rangierung.h"
#include "plugin/views/c_view_p_dig_io.h"
#include "plugin/views/c_view_para_relais_tree.h"
#include "plugin/views/c_view_relais.h"
#include "plugin/views/c_view_relais_rangierung.h"
#include "plugin/views/c_view_para.h"
#include "plugin/views/c_view_para_ledrang.h"
#include "plugin/views/c_view_para_ledrang_tree.h"
#include "plugin/views/c_view_para_logik_tree.h"
#include "plugin/views/c_view_protection_tree.h"
#include "plugin/views/c_view_records.h"
#include "plugin/views/c_view_service.h"
#include "plugin/views/c_view_stat_mess.h"
#include "plugin/views/c_view_stoerfall_data.h"
#include "plugin/views/c_window_documents.h"

namespace {

// The two aliases differ only in the base class they register for, so a document class and a view
// class cannot be mixed up: each is registered under its own framework base.
template <class T>
using document_class = zov::gui::ClassRegistration<zov::gui::Document, T>;
template <class T>
using view_class = zov::gui::ClassRegistration<zov::gui::View, T>;

} // namespace

// Each window class of the plug-in, under the name its template names.
struct c_plugin_windows::registrations {
  // Classes are asked for by these strings, as with the view class name a c_plugin_document is
  // given for its extra windows. Renaming a class therefore means changing its string here and
  // wherever the name is used, and the compiler does not notice a mismatch.
  document_class<c_doc_stat_mess> stat_mess_doc{"c_doc_stat_mess"};
  document_class<c_doc_akt_mess> akt_mess_doc{"c_doc_akt_mess"};
  document_class<c_doc_eventrec> eventrec_doc{"c_doc_eventrec"};
  document_class<c_doc_faultrec> faultrec_doc{"c_doc_faultrec"};
  document_class<c_doc_dig_io> dig_io_doc{"c_doc_dig_io"};
  document_class<c_doc_relais> relais_doc{"c_doc_relais"};
  document_class<c_doc_logik> logik_doc{"c_doc_logik"};
  document_class<c_doc_relais_rangierung> relais_rangierung_doc{"c_doc_relais_rangierung"};
  document_class<c_doc_logik_rangierung> logik_rangierung_doc{"c_doc_logik_rangierung"};
  // The string keeps the class's own spelling, steorfall, while the view below is spelled
  // stoerfall; each name has to be used exactly as it stands.
  document_class<c_doc_steorfall_data> steorfall_data_doc{"c_doc_steorfall_data"};
  document_class<c_doc_service> service_doc{"c_doc_service"};
  document_class<c_doc_para> para_doc{"c_doc_para"};
  document_class<c_doc_p_dig_io> p_dig_io_doc{"c_doc_p_dig_io"};
  document_class<c_doc_para_relais_tree> para_relais_tree_doc{"c_doc_para_relais_tree"};
  document_class<c_doc_para_led_rang> para_led_rang_doc{"c_doc_para_led_rang"};
  document_class<c_doc_para_ledrang_tree> para_ledrang_tree_doc{"c_doc_para_ledrang_tree"};
  document_class<c_doc_para_logik_tree> para_logik_tree_doc{"c_doc_para_logik_tree"};
  document_class<c_doc_para_interneSchutz_tree> para_interneSchutz_tree_doc{"c_doc_para_interneSchutz_tree"};
  document_class<c_doc_para_externeSchutz_tree> para_externeSchutz_tree_doc{"c_doc_para_externeSchutz_tree"};
  document_class<c_doc_allg_para> allg_para_doc{"c_doc_allg_para"};
  // Has no view of a matching name in the list below.
  document_class<c_dummy_doc> dummy_doc{"c_dummy_doc"};

  view_class<c_view_stat_mess> stat_mess_view{"c_view_stat_mess"};
  view_class<c_view_akt_mess> akt_mess_view{"c_view_akt_mess"};
  view_class<c_view_eventrec> eventrec_view{"c_view_eventrec"};
  view_class<c_view_faultrec> faultrec_view{"c_view_faultrec"};
  view_class<c_view_dig_io> dig_io_view{"c_view_dig_io"};
  view_class<c_view_relais> relais_view{"c_view_relais"};
  view_class<c_view_logik> logik_view{"c_view_logik"};
  view_class<c_view_relais_rangierung> relais_rangierung_view{"c_view_relais_rangierung"};
  view_class<c_view_logik_rangierung> logik_rangierung_view{"c_view_logik_rangierung"};
  view_class<c_view_stoerfall_data> stoerfall_data_view{"c_view_stoerfall_data"};
  view_class<c_view_service> service_view{"c_view_service"};
  view_class<c_view_para> para_view{"c_view_para"};
  view_class<c_view_p_dig_io> p_dig_io_view{"c_view_p_dig_io"};
  // Has no document of a matching name above, so a view's name cannot be derived from a document's
  // by swapping the prefix.
  view_class<c_view_p_dig_io_tree> p_dig_io_tree_view{"c_view_p_dig_io_tree"};
  view_class<c_view_para_relais_tree> para_relais_tree_view{"c_view_para_relais_tree"};
  view_class<c_view_para_ledrang> para_ledrang_view{"c_view_para_ledrang"};
  view_class<c_view_para_ledrang_tree> para_ledrang_tree_view{"c_view_para_ledrang_tree"};
  view_class<c_view_para_logik_tree> para_logik_tree_view{"c_view_para_logik_tree"};
  view_class<c_view_para_interneSchutz_tree> para_interneSchutz_tree_view{"c_view_para_interneSchutz_tree"};
  view_class<c_view_para_externeSchutz_tree> para_externeSchutz_tree_view{"c_view_para_externeSchutz_tree"};
  view_class<c_view_allg_para> allg_para_view{"c_view_allg_para"};
};

// The registrations are made before the templates are installed, so the classes are known by the
// time a template can name one. The pointer kept here makes nesting possible, provided objects are
// destroyed in the reverse order of their making.
c_plugin_windows::c_plugin_windows()
    : m_classes(std::make_unique<registrations>()), m_previous_templates(install_document_templates(&m_templates)) {}

c_plugin_windows::~c_plugin_windows() {
  // Must come before remove(), or the emptied templates would still be the installed ones.
  install_document_templates(m_previous_templates);
  m_templates.remove();
}
