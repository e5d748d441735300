~Curve
DEPT.M :
ARC_GR_UNC_RT.GAPI : ARC Raw Gamma Ray
RD.OHMM : deep resistivity
~A
1000 55,5 12
1001 60,25 13
