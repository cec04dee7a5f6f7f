/**
 * Notifications ("toasts"): a list kept newest first, each with an optional timer
 * that removes it. Hovering a notification pauses its timer; leaving resumes it
 * with the time that was left.
 */
import { derived, writable, type Readable } from "svelte/store";

export const NOTIFICATION_TYPES = ["success", "error", "warning", "info", "loading"] as const;
export type NotificationType = (typeof NOTIFICATION_TYPES)[number];

export const DEFAULT_DURATION_MS = 3000;
/** How many notifications are on screen at once; later ones wait for a free place. */
export const MAX_VISIBLE = 3;

export interface NotificationAction {
  label: string;
  onClick: () => void;
}

export interface ToastOptions {
  message: string;
  title?: string;
  footer?: string;
  /** Any other value is drawn as "info". */
  type?: NotificationType | (string & {});
  /** Milliseconds before it disappears; 0 keeps it until closed. */
  duration?: number;
  action?: NotificationAction;
  closable?: boolean;
}

export interface Notification {
  id: string;
  type: NotificationType;
  message: string;
  title: string | undefined;
  footer: string | undefined;
  action: NotificationAction | undefined;
  closable: boolean;
  duration: number;
}

interface Countdown {
  duration: number;
  timer: ReturnType<typeof setTimeout> | undefined;
  /** Length of the current run: the full duration, or what was left at the last pause. */
  runLength: number;
  startedAt: number;
  remaining: number | undefined;
}

function randomPart(): string {
  return Math.random().toString(36).substring(2, 15);
}

function notificationType(type: string | undefined): NotificationType {
  return (NOTIFICATION_TYPES as readonly string[]).includes(type ?? "")
    ? (type as NotificationType)
    : "info";
}

export interface NotificationStore {
  notifications: Readable<Notification[]>;
  /** What the notification layer shows: the first ones still present, newest on top. */
  visible: Readable<Notification[]>;
  toast(options: ToastOptions): string;
  removeToast(id: string): void;
  pauseToast(id: string): void;
  resumeToast(id: string): void;
}

export function createNotificationStore(now: () => number = Date.now): NotificationStore {
  const list = writable<Notification[]>([]);
  const countdowns = new Map<string, Countdown>();

  function start(id: string, countdown: Countdown, length: number): void {
    countdown.runLength = length;
    countdown.startedAt = now();
    countdown.remaining = undefined;
    countdown.timer = setTimeout(() => removeToast(id), length);
  }

  function removeToast(id: string): void {
    const countdown = countdowns.get(id);
    if (countdown) clearTimeout(countdown.timer);
    countdowns.delete(id);
    list.update((items) => items.filter((item) => item.id !== id));
  }

  function toast(options: ToastOptions): string {
    const id = randomPart() + randomPart();
    const notification: Notification = {
      id,
      type: notificationType(options.type),
      message: options.message,
      title: options.title,
      footer: options.footer,
      action: options.action,
      closable: options.closable ?? true,
      duration: options.duration ?? DEFAULT_DURATION_MS,
    };
    list.update((items) => [notification, ...items]);
    if (notification.duration > 0) {
      const countdown: Countdown = {
        duration: notification.duration,
        timer: undefined,
        runLength: 0,
        startedAt: 0,
        remaining: undefined,
      };
      countdowns.set(id, countdown);
      start(id, countdown, notification.duration);
    }
    return id;
  }

  function pauseToast(id: string): void {
    const countdown = countdowns.get(id);
    if (!countdown || countdown.timer === undefined) return;
    clearTimeout(countdown.timer);
    countdown.timer = undefined;
    countdown.remaining = Math.max(0, countdown.runLength - (now() - countdown.startedAt));
  }

  function resumeToast(id: string): void {
    const countdown = countdowns.get(id);
    if (!countdown || countdown.timer !== undefined) return;
    start(id, countdown, countdown.remaining ?? countdown.duration);
  }

  const notifications: Readable<Notification[]> = { subscribe: list.subscribe };
  const visible = derived(list, (items) => items.slice(-MAX_VISIBLE));

  return { notifications, visible, toast, removeToast, pauseToast, resumeToast };
}

/** The notifications of this page. */
export const notificationStore = createNotificationStore();
export const { notifications, visible, toast, removeToast, pauseToast, resumeToast } =
  notificationStore;
