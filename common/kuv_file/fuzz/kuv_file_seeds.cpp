// Writes offline parameter files as a save writes them, as seeds of the reader's fuzz target:
// the test image of a model T relay, and one of an older relay with other values.
// Usage: kuv_file_fuzz_seed_writer <folder>

#include "common/kuv_file/kuv_file.h"
#include "common/kuv_file/tests/kuv_test_image.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <string>

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    const auto keys = kuv_test::make_keys();
    const kuv_file::ident older{0, 3, 2, 9, 1, 0, 0};
    return kuv_file::write(folder + "model_t.kuv", *keys, *kuv_test::make_values(), kuv_test::model_t_ident(),
                           kuv_test::fixed_date) &&
           kuv_file::write(folder + "older.kuv", *keys, *kuv_test::make_values(12345), older, "");
  });
}
