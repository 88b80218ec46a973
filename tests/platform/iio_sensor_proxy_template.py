'''iio-sensor-proxy compass mock template for python3-dbusmock

Stands in for iio-sensor-proxy's compass on the system bus as the daemon lays it out: the name
net.hadess.SensorProxy, the object /net/hadess/SensorProxy/Compass with the interface
net.hadess.SensorProxy.Compass (methods ClaimCompass and ReleaseCompass, properties HasCompass and
CompassHeading). dbusmock's own template puts the compass on the main object, where the daemon
does not.

Parameters (JSON, all optional):
  has_compass  what HasCompass says (true)
  heading      the CompassHeading at start, degrees (-1: not known yet)

Mock interface (org.freedesktop.DBus.Mock on the compass object), for tests:
  SetHeading(d heading)   a new CompassHeading, sent with PropertiesChanged
The calls of ClaimCompass and ReleaseCompass are in the mock's call log (GetCalls).

  DBUS_SYSTEM_BUS_ADDRESS=... python3 -m dbusmock --system \\
      --template tests/platform/iio_sensor_proxy_template.py -p '{"heading": 90}'
'''

import dbus
from dbusmock import MOCK_IFACE

BUS_NAME = 'net.hadess.SensorProxy'
MAIN_OBJ = '/net/hadess/SensorProxy/Compass'
MAIN_IFACE = 'net.hadess.SensorProxy.Compass'
SYSTEM_BUS = True


def load(mock, parameters):
    mock.AddProperties(MAIN_IFACE, {
        'HasCompass': dbus.Boolean(parameters.get('has_compass', True)),
        'CompassHeading': dbus.Double(parameters.get('heading', -1.0)),
    })
    mock.AddMethods(MAIN_IFACE, [('ClaimCompass', '', '', ''), ('ReleaseCompass', '', '', '')])


@dbus.service.method(MOCK_IFACE, in_signature='d', out_signature='')
def SetHeading(self, heading):
    self.Set(MAIN_IFACE, 'CompassHeading', dbus.Double(heading))
