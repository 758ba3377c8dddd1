// The program names the product at start-up; the data folder, the environment settings
// and the product name follow what it said.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Application;
using engine::ProductIdentity;

// Sets (or clears) an environment variable while it lives.
class ScopedVariable {
public:
    ScopedVariable(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        // The old value is stored only if the variable existed, so the destructor can tell an
        // unset variable from an empty one.
        if (const char* old = std::getenv(name_.c_str())) {
            previous_ = old;
        }
        Set(value);
    }
    // An empty optional unsets the variable, otherwise the old text returns. Nested uses unwind
    // correctly because locals are destroyed in reverse order.
    ~ScopedVariable() { Set(previous_); }

private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    std::string name_;
    std::optional<std::string> previous_;
};

class ProductIdentityTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProductIdentity product;
        product.name = "Tiny Maker";
        product.folderName = "tiny-maker";
        product.userAgent = "TinyMaker/2";
        product.environmentPrefix = "TINYMAKER";
        // The product is shared by the whole process, so TearDown has to put the former one back.
        Application::SetProduct(product);
    }
    void TearDown() override { Application::SetProduct(saved_); }

    testsupport::TempDataDir data;  // the test program's own product keeps its folder

private:
    // Read while the fixture is constructed, which is before SetUp replaces the product.
    ProductIdentity saved_ = Application::product();
};

TEST_F(ProductIdentityTest, TheDataFolderIsNamedAfterTheProduct) {
    // Cleared because a set override would win over the folder derived from XDG_DATA_HOME.
    ScopedVariable overridden("TINYMAKER_DATA_DIR", std::nullopt);
    ScopedVariable xdg("XDG_DATA_HOME", data.path().string());
    EXPECT_EQ(Application::persistentDataPath(), (data.path() / "tiny-maker").string());
    EXPECT_TRUE(std::filesystem::is_directory(data.path() / "tiny-maker"));
    EXPECT_EQ(Application::productName(), "Tiny Maker");
}

TEST_F(ProductIdentityTest, EnvironmentSettingsCarryTheProductsPrefix) {
    const std::string folder = (data.path() / "elsewhere").string();
    ScopedVariable overridden("TINYMAKER_DATA_DIR", folder);
    // The prefix and an underscore are put before the name, so "DATA_DIR" reads
    // TINYMAKER_DATA_DIR.
    EXPECT_EQ(Application::EnvironmentSetting("DATA_DIR"), folder);
    EXPECT_EQ(Application::persistentDataPath(), folder);
    // An unset variable gives empty text.
    EXPECT_EQ(Application::EnvironmentSetting("NO_SUCH_SETTING"), "");

    // Without a prefix no environment setting is read.
    ProductIdentity unprefixed = Application::product();
    // The variable is still set at this point, so the empty result below comes from the missing
    // prefix alone.
    unprefixed.environmentPrefix = "";
    Application::SetProduct(unprefixed);
    EXPECT_EQ(Application::EnvironmentSetting("DATA_DIR"), "");
}

}  // namespace
