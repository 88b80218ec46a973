'''GeoClue2 mock template for python3-dbusmock

Stands in for the GeoClue2 service on the system bus: the Manager at
/org/freedesktop/GeoClue2/Manager, the clients it hands out and the location
objects they point at, with the methods, properties and signal that libgeoclue
uses (org.freedesktop.GeoClue2.{Manager,Client,Location}).

Parameters (JSON, all optional):
  latitude, longitude  the place every client is given (degrees; 24.7136, 46.6753)
  accuracy             its accuracy in metres (25)
  accuracy_level       the Manager's AvailableAccuracyLevel (8, exact); 0 is what
                       GeoClue shows when the user has switched location off: Start
                       is then refused with AccessDenied, as GeoClue does

As the real service does, Start is refused while the client's DesktopId is
empty, and the first location comes after Start has answered: the client's
Location property moves from "/" to a new location object and LocationUpdated
is sent. Unlike the real service, GetClient does not tell callers apart: every
call makes a new client, as each new connection would get one.

Mock interface (org.freedesktop.DBus.Mock on the Manager), for tests:
  SetLocation(d latitude, d longitude, d accuracy)
      moves the place; every active client gets a new location object and
      LocationUpdated
The Manager's AvailableAccuracyLevel is changed with the standard
org.freedesktop.DBus.Properties.Set, which sends PropertiesChanged.

  DBUS_SYSTEM_BUS_ADDRESS=... python3 -m dbusmock --system \\
      --template tests/platform/geoclue2_template.py -p '{"accuracy_level": 0}'
'''

import time

# Properties change through Set (it sends PropertiesChanged) rather than dbusmock's
# UpdateProperties, which cannot send an object path in the dbusmock of Debian 12.
import dbus
from dbusmock import MOCK_IFACE, mockobject
from gi.repository import GLib

BUS_NAME = 'org.freedesktop.GeoClue2'
MAIN_OBJ = '/org/freedesktop/GeoClue2/Manager'
MAIN_IFACE = 'org.freedesktop.GeoClue2.Manager'
SYSTEM_BUS = True

CLIENT_IFACE = 'org.freedesktop.GeoClue2.Client'
LOCATION_IFACE = 'org.freedesktop.GeoClue2.Location'
ACCESS_DENIED = 'org.freedesktop.DBus.Error.AccessDenied'
UNKNOWN_ALTITUDE = -1.7976931348623157e+308  # what GeoClue gives when it has no altitude


def manager():
    return mockobject.objects[MAIN_OBJ]


def load(mock, parameters):
    mock.fix = (float(parameters.get('latitude', 24.7136)),
                float(parameters.get('longitude', 46.6753)),
                float(parameters.get('accuracy', 25.0)))
    mock.client_count = 0
    mock.location_count = 0
    mock.AddMethods(MAIN_IFACE, [
        ('GetClient', '', 'o', add_client),
        ('CreateClient', '', 'o', add_client),
        ('DeleteClient', 'o', '', delete_client),
        ('AddAgent', 's', '', ''),
    ])
    mock.AddProperties(MAIN_IFACE, dbus.Dictionary({
        'InUse': dbus.Boolean(False),
        'AvailableAccuracyLevel': dbus.UInt32(int(parameters.get('accuracy_level', 8))),
    }, signature='sv'))


def add_client(mgr):
    mgr.client_count += 1
    path = f'/org/freedesktop/GeoClue2/Client/{mgr.client_count}'
    mgr.AddObject(path, CLIENT_IFACE, dbus.Dictionary({
        'Location': dbus.ObjectPath('/'),
        'DistanceThreshold': dbus.UInt32(0),
        'TimeThreshold': dbus.UInt32(0),
        'DesktopId': dbus.String(''),
        'RequestedAccuracyLevel': dbus.UInt32(0),
        'Active': dbus.Boolean(False),
    }, signature='sv'), [
        ('Start', '', '', start_client),
        ('Stop', '', '', stop_client),
    ])
    return dbus.ObjectPath(path)


def delete_client(mgr, path):
    if path in mockobject.objects:
        mgr.RemoveObject(path)
        update_in_use()


def active_clients():
    return [o for o in mockobject.objects.values()
            if CLIENT_IFACE in o.props and o.props[CLIENT_IFACE]['Active']]


def update_in_use():
    in_use = bool(active_clients())
    if manager().props[MAIN_IFACE]['InUse'] != in_use:
        manager().Set(MAIN_IFACE, 'InUse', dbus.Boolean(in_use))


def start_client(client):
    if manager().props[MAIN_IFACE]['AvailableAccuracyLevel'] == 0:
        raise dbus.exceptions.DBusException('Geolocation disabled for UID 0', name=ACCESS_DENIED)
    if not client.props[CLIENT_IFACE]['DesktopId']:
        raise dbus.exceptions.DBusException("'DesktopId' property must be set", name=ACCESS_DENIED)
    if client.props[CLIENT_IFACE]['Active']:
        return
    client.Set(CLIENT_IFACE, 'Active', dbus.Boolean(True))
    update_in_use()
    # After the answer to Start, as GeoClue finds the place only once the client runs.
    GLib.idle_add(send_location, client)


def stop_client(client):
    client.Set(CLIENT_IFACE, 'Active', dbus.Boolean(False))
    update_in_use()


def send_location(client):
    '''Gives an active client a new location object; None, so that as an idle call it runs once.'''
    if client.path not in mockobject.objects or not client.props[CLIENT_IFACE]['Active']:
        return
    mgr = manager()
    mgr.location_count += 1
    path = f'{client.path}/Location/{mgr.location_count}'
    latitude, longitude, accuracy = mgr.fix
    now = time.time()
    mgr.AddObject(path, LOCATION_IFACE, dbus.Dictionary({
        'Latitude': dbus.Double(latitude),
        'Longitude': dbus.Double(longitude),
        'Accuracy': dbus.Double(accuracy),
        'Altitude': dbus.Double(UNKNOWN_ALTITUDE),
        'Speed': dbus.Double(-1.0),
        'Heading': dbus.Double(-1.0),
        'Description': dbus.String(''),
        'Timestamp': dbus.Struct((dbus.UInt64(int(now)), dbus.UInt64(int(now % 1 * 1e6))),
                                 signature='tt'),
    }, signature='sv'), [])
    old = client.props[CLIENT_IFACE]['Location']
    client.Set(CLIENT_IFACE, 'Location', dbus.ObjectPath(path))
    client.EmitSignal(CLIENT_IFACE, 'LocationUpdated', 'oo', [old, dbus.ObjectPath(path)])


@dbus.service.method(MOCK_IFACE, in_signature='ddd', out_signature='')
def SetLocation(mgr, latitude, longitude, accuracy):
    '''Moves the place; every active client gets it as a new location.'''
    mgr.fix = (float(latitude), float(longitude), float(accuracy))
    for client in active_clients():
        send_location(client)
