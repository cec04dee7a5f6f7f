/** `TimelogObj`: a time log being edited, its author held as a `UserObj`. */
import type { Timelog } from "../schemas/timelog";
import { TrackedRecord } from "../tracked-record";
import { UserObj, type UserRecord } from "./user-obj";

type TimelogFields = Omit<Timelog, "user">;

export interface TimelogObj extends TimelogFields {
  get user(): UserObj | undefined;
  set user(user: UserObj | UserRecord | undefined);
}

export class TimelogObj extends TrackedRecord<Timelog> {
  constructor(timelog: Timelog) {
    super(timelog);
    this.relate<UserRecord>("user", (user) => new UserObj(user));
  }
}
