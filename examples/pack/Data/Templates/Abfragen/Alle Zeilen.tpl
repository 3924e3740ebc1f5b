-- Alle Zeilen einer Tabelle
select *
  from [Tabelle]
 where rownum <= [Anzahl=100];
