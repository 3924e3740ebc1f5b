-- Schleife über die Zeilen einer Abfrage
begin
  for r in (select * from [Tabelle]) loop
    dbms_output.put_line(r.[Spalte]);
  end loop;
end;
/
