#pragma once
// Fills every parameter set of a new offline client with its defaults, as the library does
// before it hands the client out: one edit session of user 3 that loads the defaults of
// the system set and the protection sets 1 to 4 and saves them.

class dt_rpc_kuv;

void load_default_sets(dt_rpc_kuv& client);
