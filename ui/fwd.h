#pragma once
// The classes a screen's header names without needing their definitions:
// every screen header gets them through the screen base.
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TDBGrid;
class TDBLookupComboBox;
class TListScreen;
class TEditor;

namespace zdb {
class Query;
class Record;
class Table;
} // namespace zdb
