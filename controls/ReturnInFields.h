#pragma once
// Return in the fields that feed a list through a button of their own ("Dodaj", "Zmień"): the field ends
// its typing as Return ends it there (a number committed, a date taken or refused), and the key goes no
// further, so that the window's default button never acts on a value the user has not yet given it.

class QWidget;

// Every number, text and date field within Panel, those added later excepted.
void KeepReturnInFields(QWidget *Panel);
