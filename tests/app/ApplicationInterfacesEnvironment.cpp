// The application's implementations of the upward interfaces, put in place for every test of
// the binary as the program does at start-up: windows made by tests have their menus, and
// scripts their editor and prompter windows.
#include "app/ApplicationInterfaces.h"

#include <gtest/gtest.h>

namespace {

class ApplicationInterfacesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ApplicationInterfaces::Install(); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new ApplicationInterfacesEnvironment);

} // namespace
