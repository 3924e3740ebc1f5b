-- Zeilen einer Tabelle zählen
select count(*) as anzahl
  from [Tabelle];
