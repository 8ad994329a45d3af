#pragma once

class RufkinApp;
class ShellUiServices;

// Gives the application the program's own menus and in-game interface, both
// reaching the shell through services (which must outlive the application's
// run): what the program's entry does, and what a test of the whole program
// does in its place.
void InstallInterface(RufkinApp& app, ShellUiServices& services);
