-- Gespeicherte Prozedur mit Fehlerbehandlung
create or replace procedure [Name] (p_id in number) is
begin
  null; -- hier die Verarbeitung
exception
  when others then
    raise_application_error(-20000, 'Fehler in [Name]: ' || sqlerrm);
end [Name];
/
