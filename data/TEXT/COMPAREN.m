          Comparison of Two Tests
1
 Customer Name:
0
 Test File:
0
 Test Date:
0
 Test Time:
0
 Intake
1
  Tested at:
0
  Valves:
0
  Valve Dia:
0
  Stem Dia:
0
  Avg Port Area:
0
  Throat Dia:
0
  Seat Angle:
0
 Exhaust
1
  Tested at:
0
  Valves:
0
  Valve Dia:
0
  Stem Dia:
0
  Avg Port Area:
0
  Throat Dia:
0
  Seat Angle:
0

1
 Points of the two tests are paired when their L/D values are close;
1
 a dash marks a point that only one of the tests has.
1

1
Port            Avg     L/D   Test 1  Avg     L/D    Test 2    Diff        %
                            Corrected Flow, LPS
                             Valve Area, sq cm
                              Flow Area, sq cm
                              Flow Coefficient
                           Valve Velocity, m/sec
                            Port Velocity, m/sec
