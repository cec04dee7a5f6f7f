/**
 * `TrackedRecord`: the editable form of a record. It keeps the record as it was
 * received (initial state) and as the user has changed it (current state), and
 * knows whether the two differ. Record fields read and write straight through
 * the object (`customer.fullname = "…"`); related records (a customer's address,
 * a worksheet's mech) are record objects of their own kind, whose changes flow
 * into their parent.
 */
import type { Readable, Subscriber, Unsubscriber } from "svelte/store";
import { deepEqual } from "./deep-equal";
import type { FieldFormatter } from "./formatters";

type Fields = Record<string, unknown>;
type Listener = () => void;

interface RelatedRecord {
  record: TrackedRecord<object>;
  stop: () => void;
}

interface TrackingState {
  initial: Fields;
  current: Fields;
  formatters: Map<string, FieldFormatter>;
  builders: Map<string, (plain: object) => TrackedRecord<object>>;
  related: Map<string, RelatedRecord>;
  listeners: Set<Listener>;
}

// Kept outside the object so that no bookkeeping name can clash with a record field.
const trackingStates = new WeakMap<object, TrackingState>();

function tracking(record: object): TrackingState {
  const state = trackingStates.get(record);
  if (!state) throw new Error("Not a record object");
  return state;
}

function copy<Value>(value: Value): Value {
  return structuredClone(value);
}

function isObject(value: unknown): value is object {
  return typeof value === "object" && value !== null;
}

export function isTrackedRecord(value: unknown): value is TrackedRecord<object> {
  return isObject(value) && trackingStates.has(value);
}

/** Fields the object does not define itself are the record's fields. */
const fieldAccess: ProxyHandler<TrackedRecord<object>> = {
  get(target, key, receiver: TrackedRecord<object>) {
    if (typeof key === "symbol" || key in target) return Reflect.get(target, key, receiver);
    return receiver.getField(key as never);
  },
  set(target, key, value: unknown, receiver: TrackedRecord<object>) {
    if (typeof key === "symbol" || key in target) return Reflect.set(target, key, value);
    receiver.setField(key as never, value as never);
    return true;
  },
  has(target, key) {
    return key in target || (typeof key === "string" && key in tracking(target).current);
  },
};

export class TrackedRecord<Record extends object> implements Readable<TrackedRecord<Record>> {
  constructor(record: Record) {
    const proxy = new Proxy(this, fieldAccess as ProxyHandler<this>);
    const state: TrackingState = {
      initial: copy(record as Fields),
      current: copy(record as Fields),
      formatters: new Map(),
      builders: new Map(),
      related: new Map(),
      listeners: new Set(),
    };
    trackingStates.set(proxy, state);
    trackingStates.set(this, state);
    return proxy;
  }

  getField<Key extends keyof Record & string>(field: Key): unknown {
    const state = tracking(this);
    return state.related.get(field)?.record ?? state.current[field];
  }

  setField<Key extends keyof Record & string>(field: Key, value: unknown): void {
    const state = tracking(this);
    if (state.builders.has(field)) {
      this.attachRelated(field, value);
    } else {
      const formatter = state.formatters.get(field);
      state.current[field] = formatter ? formatter(value) : value;
    }
    this.notify();
  }

  /** True when the current state differs from the initial one, related records included. */
  get isModified(): boolean {
    const { initial, current, related } = tracking(this);
    const fields = new Set([...Object.keys(initial), ...Object.keys(current)]);
    for (const field of fields) {
      if (!(field in initial) || !(field in current)) return true;
      const child = related.get(field)?.record;
      const changed = child
        ? child.isModified || !deepEqual(initial[field], child.initialState)
        : !deepEqual(initial[field], current[field]);
      if (changed) return true;
    }
    return false;
  }

  /** A copy of the record as it was received or last saved. */
  get initialState(): Record {
    return copy(tracking(this).initial) as Record;
  }

  /** The current state, each related record in its own plain form. */
  toJSON(): Record {
    const { current, related } = tracking(this);
    const plain = copy(current);
    for (const [field, { record }] of related) plain[field] = record.toJSON();
    return plain as Record;
  }

  /** After a successful save: what is current becomes the new starting point. */
  updateInitialState(): void {
    const state = tracking(this);
    for (const { record } of state.related.values()) record.updateInitialState();
    state.initial = copy(this.toJSON() as Fields);
    this.notify();
  }

  /** Drops every unsaved change, in related records too. */
  reset(): void {
    const state = tracking(this);
    state.current = copy(state.initial);
    for (const [field, { record, stop }] of [...state.related]) {
      const initial = state.initial[field];
      if (deepEqual(initial, record.initialState)) {
        record.reset();
        state.current[field] = record.toJSON();
      } else {
        stop();
        state.related.delete(field);
        this.attachRelated(field, initial);
      }
    }
    this.notify();
  }

  /** Called after every change; returns the function that stops listening. */
  onChange(listener: Listener): Unsubscriber {
    const { listeners } = tracking(this);
    listeners.add(listener);
    return () => listeners.delete(listener);
  }

  /** Store contract, so that a screen can write `$customer`. */
  subscribe(run: Subscriber<TrackedRecord<Record>>): Unsubscriber {
    run(this);
    return this.onChange(() => run(this));
  }

  /** Formats the field now and on every later assignment; the formatted value is the baseline. */
  protected formatField(field: keyof Record & string, formatter: FieldFormatter): void {
    const state = tracking(this);
    state.formatters.set(field, formatter);
    if (field in state.current) state.current[field] = formatter(state.current[field]);
    if (field in state.initial) state.initial[field] = formatter(state.initial[field]);
  }

  /** Holds the field as a record object of its own kind, built by `build` from a plain value. */
  protected relate<Child extends object>(
    field: keyof Record & string,
    build: (plain: Child) => TrackedRecord<Child>,
  ): void {
    const state = tracking(this);
    state.builders.set(field, build as unknown as (plain: object) => TrackedRecord<object>);
    const value = state.current[field];
    if (!isObject(value)) return;
    this.attachRelated(field, value);
    // The child may have formatted its fields: that is the baseline, not a change.
    const child = state.related.get(field)?.record;
    if (child && deepEqual(state.initial[field], value)) state.initial[field] = child.initialState;
  }

  private attachRelated(field: string, value: unknown): void {
    const state = tracking(this);
    state.related.get(field)?.stop();
    state.related.delete(field);
    if (!isObject(value)) {
      state.current[field] = value;
      return;
    }
    const build = state.builders.get(field);
    const record = isTrackedRecord(value) ? value : build?.(value);
    if (!record) return;
    state.current[field] = record.toJSON();
    const stop = record.onChange(() => {
      state.current[field] = record.toJSON();
      this.notify();
    });
    state.related.set(field, { record, stop });
  }

  private notify(): void {
    for (const listener of [...tracking(this).listeners]) listener();
  }
}

/** A record object for a record kind without behaviour of its own. */
export function trackRecord<Record extends object>(record: Record): TrackedRecord<Record> & Record {
  return new TrackedRecord(record) as TrackedRecord<Record> & Record;
}
