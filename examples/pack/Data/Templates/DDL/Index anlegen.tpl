-- Index auf eine Spalte
create index [Tabelle]_[Spalte]_ix on [Tabelle] ([Spalte]);
