#pragma once
// The runs of the device clock, service, reset and parametrisation test dialogs that the
// program tree's items open, each inside the plug-in's language resources, modal and without
// a parent window; their results are not used.

/// The device clock (item 14), with the host's device client handed to it before it shows.
void run_date_time_dialog();
/// The service and test dialog (item 6).
void run_service_test_dialog();
/// The reset functions (item 18).
void run_reset_functions_dialog();
/// The parametrisation endurance test (item 4219).
void run_param_test_dialog();
