#pragma once
// The application's side of the interfaces through which the layers below it reach upward:
// IApplicationServices (menus, Window menu, application commands) and IScriptWindows (a script's
// editor and prompter windows). Telvane installs them at start-up; so do the tests.
namespace ApplicationInterfaces {

// Puts the application's implementations in place; calling it again changes nothing.
void Install();

} // namespace ApplicationInterfaces
