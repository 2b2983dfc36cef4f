#pragma once

class DataSource;

// The main window's three data sources, bound to the database file at every load of the window.
struct WindowSources {
    DataSource* datAuto;
    DataSource* datSire;
    DataSource* datDam;
};

// Set gConnect, gLayout ("L" or "") and gDatabasePath, and give each data source the database's path
// and connect string. They open nothing.
void BindLargeWindow(const WindowSources& sources);
void BindSmallWindow(const WindowSources& sources);
