#pragma once
// The actions of the main menu's items, wired per area once the screens exist.
class TForm1;

void wireOrganisationMenu(TForm1 *main);   // departments, personnel, positions, roles, counterparties
void wireItemsMenu(TForm1 *main);          // nomenclature kinds, items, operations, processes
void wireSalesMenu(TForm1 *main);          // production requests
void wireMovesMenu(TForm1 *main);          // the movement log of the warehouses
void wireWarehouseMenu(TForm1 *main);      // raw-material and blanks stock
void wireProductionMenu(TForm1 *main);     // current production and reservation
void wireSupplyMenu(TForm1 *main);         // material needs and purchase requests
void wireLinks();                          // the screens one area opens in another (forms/links.h)
void wireHistoryMenu(TForm1 *main);        // the journal of changes, and "История" on every list
