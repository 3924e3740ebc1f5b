-- Zeilen je Wert einer Spalte
select [Spalte], count(*) as anzahl
  from [Tabelle]
 group by [Spalte]
 order by anzahl desc;
