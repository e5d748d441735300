~V
VERS. 3.0:
DLM. TAB:
WRAP. NO:
~Drilling_Definition
Depth .ft : Depth
TVD .ft : Total Vertical Depth
C1 .ppm : C1 Out
~Drilling_Data | Drilling_Definition
18400.0	17146.79	12
18401.0	17147.66
