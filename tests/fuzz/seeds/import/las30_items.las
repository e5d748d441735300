~Version
VERS. 3.0 :
WRAP. NO :
DLM. COMMA :
~Well
STRT.M 1000 :
~Tops_Parameter
SRC . x : s {S}
~Tops_Definition
TOPT.M :
TOPN. :
~Tops_Data | Tops_Definition
1000.5,"Viking, upper"
~Core_Definition
CORET.M :
COREB.M :
CORER.M :
~Core[1] | Core_Definition
1001,1003,1.5
~Test_Parameter[1]
STRT.FT 3290 :
STOP.FT 3300 :
~Test_Definition
DTOP.M :
DBOT.M :
~Test_Data | Test_Definition
1004,1005
~Markers_Definition
MRKT.M :
MRKB.M :
MRKK. :
~Markers_Data | Markers_Definition
1006,1006,"casing"
1007,1008,"slide"
~Log_Definition
DEPT.M :
GR.GAPI :
~Log_Data | Log_Definition
1000,NaN
1001,"(null)"
