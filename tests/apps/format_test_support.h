#pragma once
// Reading JSON text in the formatter's tests.
#include <string>

#include <gtest/gtest.h>

#include "apps/format/content_layout.h"

namespace formattest {

inline nlohmann::ordered_json parse(const std::string& text) {
    nlohmann::ordered_json v;
    std::string error;
    EXPECT_TRUE(fmt_content::parseContent(text, v, error)) << error;
    return v;
}

}  // namespace formattest
