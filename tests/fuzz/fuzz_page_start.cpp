// The page-start file of the automatic layout.
#include "core/layout/page_start_table.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    layout::PageStartTable table;
    table.readFileBytes(fuzz::bytes(data, size));
    // A table read from any file writes a file that reads back to the same table.
    layout::PageStartTable again;
    again.readFileBytes(table.fileBytes());
    for (int i = 0; i < layout::PageStartTable::kFileElements; ++i)
        if (again.element(i) != table.element(i))
            std::abort();
    return 0;
}
