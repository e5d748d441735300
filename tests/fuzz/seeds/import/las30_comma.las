~VERSION
 VERS. 3.0 : x
 WRAP. NO :
 DLM . COMMA : (SPACE TAB OR COMMA)
~Log_Definition
DEPT.M :
GR.GAPI :
CDES. : {S}
~Core_Definition
CORET.M:
~Log_Data | Log_Definition
1000.0,,"a, b"
1001.0,1.5E+02,"x
y"
~Core_Data
1,2
